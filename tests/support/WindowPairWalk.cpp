#include "support/WindowPairWalk.h"

#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "files/TournamentRecords.h"
#include "session/ProgramContext.h"
#include "session/ResultJournal.h"
#include "support/TestsOwnWrites.h"
#include "support/WalkSteps.h"
#include "support/WindowMoveWalk.h"
#include "windows/common/FormBase.h"
#include "windows/endtoend/MenuWalk.h"
#include "windows/endtoend/WalkInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextEdit>
#include <cerrno>

namespace scv::test {

namespace {

using endtoend::clickCloseBox;
using endtoend::collect;
using endtoend::leftOut;
using endtoend::shownForms;

const QString Code = QStringLiteral("LIST");

// Whether a file of the data folder is one a step may write as the
// organiser's work: not the log, the open marker, a unit's record, a lock,
// the work files of the reporting window, nor the playoff listing, which
// the program's end removes.
bool isWorkFile(const QString &name)
{
    const QString stem = name.mid(4).toLower();
    return !stem.startsWith(QLatin1String("log")) && !stem.startsWith(QLatin1String("act")) &&
           !stem.startsWith(QLatin1String("unit")) && !name.contains(QLatin1String("lock"), Qt::CaseInsensitive) &&
           !name.startsWith(QLatin1String("qpnwork")) && !name.startsWith(QLatin1String("qpnsepo"));
}

// The files of the data folder that hold no record of TournamentData (the
// judges, the numbers by round, the pairing backup, the playoff listing),
// byte for byte; the record files are compared as the program's writers
// write the records.
QMap<QString, QByteArray> otherFiles(const QMap<QString, QByteArray> &bytes)
{
    static const QStringList recordStems = {
        QStringLiteral("fast.dat"), QStringLiteral("rund.dat"), QStringLiteral("delt.dat"), QStringLiteral("preg.dat"),
        QStringLiteral("team.dat"), QStringLiteral("peam.dat"), QStringLiteral("kamp.dat"), QStringLiteral("tamp.dat"),
        QStringLiteral("skem.dat"), QStringLiteral("tkem.dat"), QStringLiteral("pod.dat"),  QStringLiteral("warn.dat"),
        QStringLiteral("dtab.dat"), QStringLiteral("elim.dat"), QStringLiteral("tour.dat")};
    QMap<QString, QByteArray> others;
    for (auto it = bytes.begin(); it != bytes.end(); ++it) {
        const QString stem = it.key().mid(4).toLower();
        // The round's journals are read into the records.
        const bool journal = stem.startsWith(QLatin1String("re")) || stem.startsWith(QLatin1String("sc"));
        if (isWorkFile(it.key()) && !recordStems.contains(stem) && !journal)
            others.insert(it.key(), it.value());
    }
    return others;
}

// What the records and the other files are, as one map to compare: the
// record files as the program's writers write them, the other files as
// they are.
QMap<QString, QByteArray> comparable(const TournamentData &records, const QMap<QString, QByteArray> &bytes,
                                     const TextCodec &codec)
{
    QMap<QString, QByteArray> all = recordFilesOf(records, codec);
    const QMap<QString, QByteArray> others = otherFiles(bytes);
    for (auto it = others.begin(); it != others.end(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

QStringList differing(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QStringList names;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (after.value(it.key()) != it.value())
            names << it.key();
    }
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (!before.contains(it.key()))
            names << it.key();
    }
    return names;
}

bool isProgramWide(Leaving leaving)
{
    return leaving == Leaving::CloseTournament || leaving == Leaving::Exit || leaving == Leaving::UpdateProFlags;
}

// The questions the program asks on its own ways (Update Pro Flags by File
// asks whether to clear the flags of the players the file does not name).
const Asked &programAsks()
{
    // 316: the file names no player of the tournament.
    static const Asked asked = {{964, Answer::No}, {598, Answer::Ok}, {316, Answer::Ok}};
    return asked;
}

bool holdsAll(const QList<WalkValue> &values, const WalkFiles &files, QStringList *missing = nullptr)
{
    bool all = true;
    for (const WalkValue &value : values) {
        if (!value.holds(files)) {
            all = false;
            if (missing != nullptr)
                *missing << QString::fromLatin1(value.field);
        }
    }
    return all;
}

QStringList heldOf(const QList<WalkValue> &values, const WalkFiles &files)
{
    QStringList held;
    for (const WalkValue &value : values) {
        if (value.holds(files))
            held << QString::fromLatin1(value.field);
    }
    return held;
}

bool changesField(const WalkWindow &window, const char *field)
{
    return std::any_of(window.values.cbegin(), window.values.cend(),
                       [field](const WalkValue &v) { return qstrcmp(v.field, field) == 0; });
}

// The first lines where two lists of shown contents part.
QString firstDifference(const QStringList &shown, const QStringList &expected)
{
    const qsizetype lines = std::max(shown.size(), expected.size());
    QStringList parts;
    for (qsizetype i = 0; i < lines && parts.size() < 2; ++i) {
        const QString a = shown.value(i, QStringLiteral("<none>"));
        const QString b = expected.value(i, QStringLiteral("<none>"));
        if (a != b)
            parts
                << QStringLiteral("shows \"%1\" where a window opened anew shows \"%2\"").arg(a.left(160), b.left(160));
    }
    return parts.join(QStringLiteral("; "));
}

// How one run ended.
struct RunEnd
{
    QStringList faults;
    bool standTogether = true;
    bool besideGone = false; // the window beside left before its leaving was walked
};

class PairWalk
{
public:
    PairWalk(const WalkStage &stage, const PairRun &run, bool compareShown)
        : m_stage(stage), m_run(run), m_saver(*run.saver), m_beside(*run.beside), m_compareShown(compareShown)
    {
    }

    RunEnd walk()
    {
        m_program = programAt(m_stage);
        if (QTest::currentTestFailed())
            return m_end;
        ListingProgram &p = *m_program;
        answer(p.prompter, m_stage.asked);
        answer(p.prompter, m_beside);
        answer(p.prompter, m_saver);
        // The saving window leaves with its save, asked what it asks then;
        // a step of it may close the window beside, which then asks what it
        // asks when it leaves.
        answer(p.prompter, m_saver.askedWhenLeft);
        answer(p.prompter, m_beside.toldWhenTakenAway);
        if (m_run.besideWorks)
            answer(p.prompter, m_beside.askedWhenLeft);
        if (!openWindow(p, m_beside)) {
            fault(QStringLiteral("%1 does not open").arg(name(m_beside)));
            return m_end;
        }
        if (m_run.besideWorks)
            m_beside.work(p);
        if (QTest::currentTestFailed())
            return m_end;
        settleEvents();
        const qsizetype toldBefore = p.prompter.shown().size();
        if (!openWindow(p, m_saver)) {
            if (QTest::currentTestFailed())
                return m_end;
            // The program keeps the two apart: it says so.
            if (p.prompter.shown().size() == toldBefore)
                fault(QStringLiteral("%1 does not open beside %2, and nothing is told")
                          .arg(name(m_saver), name(m_beside)));
            m_end.standTogether = false;
            return m_end;
        }
        if (!besideStays(QStringLiteral("opened")))
            return finish();
        if (m_saver.work)
            m_saver.work(p);
        if (QTest::currentTestFailed())
            return m_end;
        if (m_saver.save)
            m_saver.save(p);
        else
            p.main().action(QString::fromLatin1(m_saver.item))->trigger();
        if (QTest::currentTestFailed())
            return m_end;
        settleEvents();
        if (!saverSaved())
            return finish();
        if (!besideStays(QStringLiteral("saved")))
            return finish();
        if (m_compareShown) {
            besideShowsTheRecords();
            // The copy's dispatch went with it: the program's own runs the
            // organiser's input again.
            m_program->main().installActionDispatch();
        }
        leaveBeside();
        return finish();
    }

private:
    static QString name(const WalkWindow &window) { return QString::fromLatin1(window.name); }

    // What the steps before the leaving find is the same in every run of
    // the pair: told by the first.
    void fault(const QString &what)
    {
        if (!m_leaving && !m_compareShown)
            return;
        m_end.faults << m_run.describe() + QStringLiteral(": ") + what;
    }

    // Whether the other window of the pair took away what value of window
    // needs.
    bool replaced(const WalkValue &value, const WalkWindow &window) const
    {
        const WalkWindow &other = &window == &m_saver ? m_beside : m_saver;
        return std::any_of(other.replaces.cbegin(), other.replaces.cend(),
                           [&value](const QString &field) { return QLatin1String(value.field).startsWith(field); });
    }
    bool replaced(const WalkValue &value) const { return replaced(value, m_beside); }

    std::optional<WalkFiles> files()
    {
        std::optional<WalkFiles> now = walkFilesOf(*m_program);
        if (!now)
            fault(QStringLiteral("the files cannot be read"));
        return now;
    }

    // The prompts shown since the run began that no row of the walk expects.
    void unexpectedPrompts()
    {
        for (const QString &problem : m_program->prompter.problems())
            fault(problem);
    }

    RunEnd finish()
    {
        unexpectedPrompts();
        // Where the run closed the tournament, the next opening reads what
        // it left.
        if (m_program != nullptr && !m_program->isOpen())
            reopensAsTheFiles();
        return m_end;
    }

    // The window beside is still open after the saving window's step; when
    // it went, its work was saved or asked about.
    bool besideStays(const QString &step)
    {
        if (formOf(*m_program, m_beside) != nullptr)
            return true;
        m_end.besideGone = true;
        if (m_run.besideWorks && !m_beside.workOnDisk && !m_beside.values.isEmpty()) {
            const std::optional<WalkFiles> now = files();
            const QList<int> shown = m_program->prompter.shownNumbers();
            const auto told = [&shown](const QPair<int, Answer> &q) { return shown.contains(q.first); };
            const bool asked =
                std::any_of(m_beside.askedWhenLeft.cbegin(), m_beside.askedWhenLeft.cend(), told) ||
                std::any_of(m_beside.toldWhenTakenAway.cbegin(), m_beside.toldWhenTakenAway.cend(), told);
            if (now && !holdsAll(m_beside.values, *now) && !asked)
                fault(QStringLiteral("%1 %2 closed %3, whose work is lost without a word")
                          .arg(name(m_saver), step, name(m_beside)));
        }
        return false;
    }

    // The saving window's save is in the files, and the records are what
    // the files hold; the work of the window beside is not, unless it
    // reaches the files as it is done.
    bool saverSaved()
    {
        const std::optional<WalkFiles> now = files();
        if (!now)
            return false;
        QStringList missing;
        for (const WalkValue &value : m_saver.values) {
            if (!replaced(value, m_saver) && !value.holds(*now))
                missing << QString::fromLatin1(value.field);
        }
        if (!missing.isEmpty())
            fault(QStringLiteral("the files lack what %1 saved (%2)").arg(name(m_saver), missing.join(u", ")));
        recordsAsTheFiles(QStringLiteral("after %1 saved").arg(name(m_saver)));
        if (m_run.besideWorks) {
            QStringList leaked;
            for (const WalkValue &value : m_beside.values) {
                if (!changesField(m_saver, value.field) && !replaced(value) && value.holds(*now) != m_beside.workOnDisk)
                    leaked << QString::fromLatin1(value.field);
            }
            if (!leaked.isEmpty() && !m_beside.workOnDisk)
                fault(QStringLiteral("%1's save wrote the unsaved work of %2 (%3)")
                          .arg(name(m_saver), name(m_beside), leaked.join(u", ")));
            else if (!leaked.isEmpty())
                fault(QStringLiteral("the files lost the work of %1 (%2)").arg(name(m_beside), leaked.join(u", ")));
        }
        m_saved = *now;
        for (const WalkValue &value : m_saver.values) {
            if (value.holds(*now))
                m_savedValues.insert(QString::fromLatin1(value.field));
        }
        return true;
    }

    void recordsAsTheFiles(const QString &when)
    {
        if (!m_program->session().isOpen())
            return;
        const QStringList unlike = recordsUnlikeFiles(m_program->session());
        if (!unlike.isEmpty())
            fault(QStringLiteral("%1 the records differ from the files (%2)").arg(when, unlike.join(u", ")));
    }

    // The window beside shows what the same window shows opened anew on a
    // copy of the files, after the same work.
    void besideShowsTheRecords()
    {
        QWidget *form = formOf(*m_program, m_beside);
        const QStringList shown = shownContents(*form, m_beside.notCompared);
        const std::unique_ptr<ListingProgram> fresh = programAtCopy();
        if (!fresh)
            return;
        answer(fresh->prompter, m_stage.asked);
        answer(fresh->prompter, m_beside);
        if (!openWindow(*fresh, m_beside)) {
            fault(QStringLiteral("%1 stays open with what the records no longer hold (its item does not open it on "
                                 "a copy of the files)")
                      .arg(name(m_beside)));
            return;
        }
        if (m_run.besideWorks)
            m_beside.work(*fresh);
        settleEvents();
        QWidget *anew = formOf(*fresh, m_beside);
        if (anew == nullptr)
            return;
        const QStringList expected = shownContents(*anew, m_beside.notCompared);
        if (shown != expected)
            fault(QStringLiteral("%1 does not show what the records hold: %2")
                      .arg(name(m_beside), firstDifference(shown, expected)));
    }

    std::unique_ptr<ListingProgram> programAtCopy()
    {
        auto copy = reopened(*m_program, m_stage);
        if (!copy->isOpen()) {
            fault(QStringLiteral("a copy of the files does not open"));
            return nullptr;
        }
        if (!copy->prompter.verify())
            fault(QStringLiteral("a copy of the files asks on opening: ") + copy->problems());
        copy->prompter.reset();
        // The copy holds its players as the walked program holds them: one
        // stored without a country takes the organiser's default country
        // the walked program has (the event information's save sets it).
        // The copy's own settings stay as they were: only the players follow.
        ProgramContext &copyContext = copy->session().context();
        const LocalSettings own = copyContext.localSettings;
        copyContext.localSettings = m_program->session().context().localSettings;
        copy->session().followDefaultCountry();
        copyContext.localSettings = own;
        // The copy's own opening is no work of the organiser's: its line in
        // the log goes, so that the windows that list the log compare it
        // with the files as the walk left them.
        const TestsOwnWrites restoring;
        QFile log(copy->session().data().files.log);
        QFile walked(m_program->session().data().files.log);
        if (walked.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = walked.readAll();
            if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
                log.write(bytes);
        }
        return copy;
    }

    void leaveBeside()
    {
        m_leaving = true;
        ListingProgram &p = *m_program;
        if (formOf(p, m_beside) == nullptr) {
            fault(QStringLiteral("%1 went before it was left").arg(name(m_beside)));
            return;
        }
        const TextCodec codec = p.session().context().codec;
        const TournamentData recordsBefore = p.session().data();
        if (m_run.besideWorks)
            answer(p.prompter, m_beside.askedWhenLeft);
        answer(p.prompter, programAsks());
        const Leaving leaving = m_run.leaving;
        const bool saving = leaving == Leaving::OwnSave || m_beside.savedLeaving.contains(leaving);
        // A save overtaken by the saving window's tells so, in a fixed text.
        if (saving && m_beside.overtaken != nullptr)
            p.prompter.answerWhenever(0, Answer::Ok);
        // A save over a field the saving window saved after it was typed here
        // asks first (a fixed text); the walk saves over it, by right.
        if (saving && m_run.besideWorks && m_beside.overtaken == nullptr &&
            std::any_of(m_beside.values.cbegin(), m_beside.values.cend(),
                        [this](const WalkValue &value) { return changesField(m_saver, value.field); }))
            p.prompter.answerWhenever(0, Answer::Yes);
        const qsizetype toldBefore = p.prompter.shown().size();
        // The window in front at each question, and where a closing that
        // stopped leaves the organiser.
        const QPointer<QWidget> form = formOf(p, m_beside);
        const QMdiSubWindow *frame = enclosingFrame(form);
        QList<FrontRecorder::Seen> seen;
        {
            const FrontRecorder recorder(p);
            leave(p, m_beside, leaving);
            seen = recorder.seen();
        }
        if (QTest::currentTestFailed())
            return;
        QList<int> questions;
        for (const auto &[number, given] : m_beside.askedWhenLeft)
            questions << number;
        for (const QString &f :
             closingFaults(p, name(m_beside), form, frame, seen, questions, leaving, m_run.besideWorks))
            fault(f);
        QList<int> asked;
        bool overtaken = false;
        for (qsizetype i = toldBefore; i < p.prompter.shown().size(); ++i) {
            const ScriptedPrompter::Shown &shown = p.prompter.shown().at(i);
            asked << shown.number;
            if (saving && m_beside.overtaken != nullptr && shown.number == 0) {
                if (QRegularExpression(QString::fromLatin1(m_beside.overtaken)).match(shown.text).hasMatch())
                    overtaken = true;
                else
                    fault(QStringLiteral("unexpected prompt 0: ") + shown.text);
            }
        }
        const bool besideOpen = formOf(p, m_beside) != nullptr;
        const std::optional<WalkFiles> after = files();
        if (!after)
            return;
        if (overtaken && !m_run.besideWorks)
            fault(QStringLiteral("%1, left untouched, tells that its work was overtaken").arg(name(m_beside)));

        // What the saving window saved stays, unless the window beside
        // saved the same field anew.
        QStringList lost;
        for (const WalkValue &value : m_saver.values) {
            const bool savedOver = m_run.besideWorks && changesField(m_beside, value.field);
            if (!value.holds(*after) && !savedOver && !replaced(value, m_saver) &&
                m_savedValues.contains(QString::fromLatin1(value.field)))
                lost << QString::fromLatin1(value.field);
        }
        if (!lost.isEmpty())
            fault(QStringLiteral("the files lost what %1 saved (%2)").arg(name(m_saver), lost.join(u", ")));

        // A save that does the work itself puts its values into the files
        // whether the window was worked in or not.
        const bool saveWorks = leaving == Leaving::OwnSave && m_beside.saveDoesTheWork;
        if (saveWorks && !m_run.besideWorks) {
            QStringList missing;
            for (const WalkValue &value : m_beside.values) {
                if (!replaced(value) && !value.holds(*after))
                    missing << QString::fromLatin1(value.field);
            }
            if (!missing.isEmpty())
                fault(
                    QStringLiteral("%1's save did not reach the files (%2)").arg(name(m_beside), missing.join(u", ")));
        }
        bool changedNothing = (!m_run.besideWorks || m_beside.workOnDisk) && !saveWorks;
        if (m_run.besideWorks && !m_beside.workOnDisk) {
            const QStringList held = heldOf(m_beside.values, *after);
            const bool askedAbout =
                std::any_of(m_beside.askedWhenLeft.cbegin(), m_beside.askedWhenLeft.cend(),
                            [&asked](const QPair<int, Answer> &q) { return asked.contains(q.first); });
            if (saving && overtaken) {
                // Nothing of the work is written over the other window's save.
                QStringList written;
                for (const WalkValue &value : m_beside.values) {
                    if (!replaced(value) && held.contains(QString::fromLatin1(value.field)))
                        written << QString::fromLatin1(value.field);
                }
                if (!written.isEmpty())
                    fault(QStringLiteral("%1's overtaken save wrote its work (%2)")
                              .arg(name(m_beside), written.join(u", ")));
                changedNothing = true;
            } else if (saving) {
                QStringList missing;
                for (const WalkValue &value : m_beside.values) {
                    if (!replaced(value) && !value.holds(*after))
                        missing << QString::fromLatin1(value.field);
                }
                if (!missing.isEmpty())
                    fault(QStringLiteral("%1's save did not reach the files (%2)")
                              .arg(name(m_beside), missing.join(u", ")));
            } else if (isProgramWide(leaving)) {
                // Asked about, saved, or kept open with its work.
                const bool saved = !held.isEmpty() && held.size() == m_beside.values.size();
                // A value the saving window's own save made hold (a round
                // it paired the same way) is not the work given up.
                QStringList givenUp;
                for (const WalkValue &value : m_beside.values) {
                    if (held.contains(QString::fromLatin1(value.field)) && !(replaced(value) && value.holds(m_saved)))
                        givenUp << QString::fromLatin1(value.field);
                }
                if (!askedAbout && !saved && !besideOpen && !m_beside.values.isEmpty())
                    fault(QStringLiteral("%1 took the unsaved work of %2 without a word")
                              .arg(nameOf(leaving), name(m_beside)));
                else if (askedAbout && !givenUp.isEmpty())
                    fault(QStringLiteral("the work of %1 given up at the question reached the files (%2)")
                              .arg(name(m_beside), givenUp.join(u", ")));
                changedNothing = !saved;
            } else {
                // A value the saving window's own save made hold (a round
                // it paired the same way) is not the work of this one.
                QStringList written;
                for (const WalkValue &value : m_beside.values) {
                    if (held.contains(QString::fromLatin1(value.field)) && !(replaced(value) && value.holds(m_saved)))
                        written << QString::fromLatin1(value.field);
                }
                if (!written.isEmpty())
                    fault(QStringLiteral("%1 left by %2 wrote its unsaved work (%3)")
                              .arg(name(m_beside), nameOf(leaving), written.join(u", ")));
                const bool givenUp =
                    m_beside.givenUpByCancel && (leaving == Leaving::Escape || leaving == Leaving::Cancel);
                const bool workGone =
                    m_beside.workOn != nullptr &&
                    std::any_of(m_saver.replaces.cbegin(), m_saver.replaces.cend(), [this](const QString &field) {
                        return QLatin1String(m_beside.workOn).startsWith(field);
                    });
                if (!m_beside.askedWhenLeft.isEmpty() && !askedAbout && !besideOpen && !givenUp && !workGone)
                    fault(QStringLiteral("%1 left by %2 with unsaved work without asking")
                              .arg(name(m_beside), nameOf(leaving)));
                changedNothing = true;
            }
        }
        if (changedNothing && (!saving || !m_run.besideWorks)) {
            // The organiser's default country its save keeps (the event
            // information's) fills what a reopening fills: the records read
            // so, as the files are read, are no change of the window's.
            TournamentData filled = recordsBefore;
            (void)fillFromDefaultCountry(filled, p.session().context().localSettings.defaultCountry());
            const QMap<QString, QByteArray> asBefore = comparable(filled, m_saved.bytes, codec);
            const QMap<QString, QByteArray> now = comparable(after->records, after->bytes, codec);
            const QStringList rewritten = differing(asBefore, now);
            if (!rewritten.isEmpty())
                fault(QStringLiteral("%1 left by %2 changed what it did not change (%3)")
                          .arg(name(m_beside), nameOf(leaving), rewritten.join(u", ")));
            if (p.session().isOpen()) {
                const QStringList inMemory = differing(asBefore, comparable(p.session().data(), after->bytes, codec));
                if (!inMemory.isEmpty() && rewritten.isEmpty())
                    fault(QStringLiteral("%1 left by %2 changed the records in memory (%3)")
                              .arg(name(m_beside), nameOf(leaving), inMemory.join(u", ")));
            }
        }
        if (besideOpen && !isProgramWide(leaving) && leaving != Leaving::OwnSave && asked.isEmpty())
            fault(QStringLiteral("%1 does not leave by %2").arg(name(m_beside), nameOf(leaving)));
        recordsAsTheFiles(QStringLiteral("after %1 left by %2").arg(name(m_beside), nameOf(leaving)));
    }

    // The tournament opens again from its files asking nothing, and holds
    // what they hold.
    void reopensAsTheFiles()
    {
        if (m_program == nullptr)
            return;
        for (const QString &found : faultsOpeningAgain(*m_program, m_stage))
            fault(found);
    }

    const WalkStage &m_stage;
    const PairRun &m_run;
    const WalkWindow &m_saver;
    const WalkWindow &m_beside;
    const bool m_compareShown;
    bool m_leaving = false;
    std::unique_ptr<ListingProgram> m_program;
    WalkFiles m_saved;
    // The fields of the saving window's values its save put into the files.
    QSet<QString> m_savedValues;
    RunEnd m_end;
};

// The saves the program makes of each kind of record, by the stem of its file.
Status saveByStem(TournamentSession &session, const QString &stem)
{
    static const QList<QPair<QString, Status (TournamentSession::*)()>> saves = {
        {QStringLiteral("fast.dat"), &TournamentSession::saveHeader},
        {QStringLiteral("rund.dat"), &TournamentSession::saveRoundStatus},
        {QStringLiteral("delt.dat"), &TournamentSession::savePlayers},
        {QStringLiteral("preg.dat"), &TournamentSession::savePreRegistrations},
        {QStringLiteral("team.dat"), &TournamentSession::saveTeams},
        {QStringLiteral("peam.dat"), &TournamentSession::savePreRegisteredTeams},
        {QStringLiteral("kamp.dat"), &TournamentSession::saveMatchTables},
        {QStringLiteral("tamp.dat"), &TournamentSession::saveMatchTables},
        {QStringLiteral("skem.dat"), &TournamentSession::saveSchedules},
        {QStringLiteral("tkem.dat"), &TournamentSession::saveSchedules},
        {QStringLiteral("pod.dat"), &TournamentSession::savePods},
        {QStringLiteral("warn.dat"), &TournamentSession::savePenalties},
        {QStringLiteral("dtab.dat"), &TournamentSession::saveTableStarts},
        {QStringLiteral("elim.dat"), &TournamentSession::savePlayoff},
        {QStringLiteral("tour.dat"), &TournamentSession::saveQualifiers},
    };
    for (const auto &[named, save] : saves) {
        if (named.compare(stem, Qt::CaseInsensitive) == 0)
            return (session.*save)();
    }
    return Status::fail(0, QStringLiteral("no save for ") + stem);
}

} // namespace

void setUpWalk()
{
    AtomicFileWriter::setSyncing(false);
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    if (memory.isDir() && memory.isWritable())
        qputenv("TMPDIR", "/dev/shm");
}

void undoWalkSetUp()
{
    AtomicFileWriter::setSyncing(true);
    qunsetenv("TMPDIR");
}

QString nameOf(Leaving leaving)
{
    switch (leaving) {
    case Leaving::OwnSave:
        return QStringLiteral("its save");
    case Leaving::Escape:
        return QStringLiteral("Esc");
    case Leaving::CloseBox:
        return QStringLiteral("its close box");
    case Leaving::Cancel:
        return QStringLiteral("Cancel");
    case Leaving::CloseTournament:
        return QStringLiteral("Close Tournament");
    case Leaving::Exit:
        return QStringLiteral("Exit");
    case Leaving::UpdateProFlags:
        return QStringLiteral("Update Pro Flags by File");
    }
    return {};
}

QString PairRun::describe() const
{
    return QStringLiteral("%1 saves beside %2 (%3), which leaves by %4")
        .arg(QString::fromLatin1(saver->name), QString::fromLatin1(beside->name),
             besideWorks ? QStringLiteral("holding work") : QStringLiteral("untouched"), nameOf(leaving));
}

std::unique_ptr<ListingProgram> programAt(const WalkStage &stage)
{
    // The stage's files as its first opening left them (the records as the
    // program holds them written), copied for every later one.
    static QHash<QString, QMap<QString, QByteArray>> opened;
    const QString key = QString::fromLatin1(stage.name);
    if (const auto cached = opened.constFind(key); cached != opened.cend()) {
        const QMap<QString, QByteArray> &files = *cached;
        auto program =
            std::make_unique<ListingProgram>(QString::fromLatin1(stage.fixture), [&files](const QString &folder) {
                const TestsOwnWrites copying;
                for (auto it = files.begin(); it != files.end(); ++it) {
                    QFile copy(QDir(folder).filePath(it.key()));
                    if (copy.open(QIODevice::WriteOnly))
                        copy.write(it.value());
                }
            });
        settleEvents();
        if (!program->isOpen() || !program->prompter.verify())
            QTest::qFail(qPrintable(QStringLiteral("%1 does not open again: %2")
                                        .arg(QString::fromLatin1(stage.name), program->problems())),
                         __FILE__, __LINE__);
        program->prompter.reset();
        return program;
    }
    WalkCommand command{stage.name, stage.fixture, {}, {}, {}, {}, {}};
    command.adjust = stage.adjust;
    command.build = stage.build;
    std::unique_ptr<ListingProgram> program = programFor(command);
    if (!program->isOpen()) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("%1 does not open: %2").arg(QString::fromLatin1(stage.name), program->problems())),
            __FILE__, __LINE__);
        return program;
    }
    settleEvents();
    if (!program->prompter.verify())
        QTest::qFail(
            qPrintable(
                QStringLiteral("%1 asks on opening: %2").arg(QString::fromLatin1(stage.name), program->problems())),
            __FILE__, __LINE__);
    program->prompter.reset();
    // The records as the program holds them after opening (the standings'
    // points) written, so that the files and the records agree.
    const QStringList unlike = recordsUnlikeFiles(program->session());
    if (!unlike.isEmpty()) {
        program->main().runAction([&program, &unlike] {
            for (const QString &file : unlike)
                (void)saveByStem(program->session(), file.mid(4));
        });
        const QStringList still = recordsUnlikeFiles(program->session());
        if (!still.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("%1: the records differ from the files (%2)")
                                        .arg(QString::fromLatin1(stage.name), still.join(u", "))),
                         __FILE__, __LINE__);
    }
    program->prompter.reset();
    if (!QTest::currentTestFailed()) {
        QMap<QString, QByteArray> files = folderSnapshot(program->folders.dataFolder());
        files.removeIf([](const QMap<QString, QByteArray>::iterator &it) {
            return it.key().mid(4).startsWith(QLatin1String("act"), Qt::CaseInsensitive) ||
                   it.key().contains(QLatin1String("lock"), Qt::CaseInsensitive);
        });
        opened.insert(key, files);
    }
    return program;
}

std::unique_ptr<ListingProgram> reopened(const ListingProgram &program, const WalkStage &stage)
{
    const QMap<QString, QByteArray> files = folderSnapshot(program.folders.dataFolder());
    return std::make_unique<ListingProgram>(QString::fromLatin1(stage.fixture), [&files](const QString &folder) {
        const TestsOwnWrites copying;
        for (auto it = files.begin(); it != files.end(); ++it) {
            const QString stem = it.key().mid(4).toLower();
            if (stem.startsWith(QLatin1String("act")) || it.key().contains(QLatin1String("lock"), Qt::CaseInsensitive))
                continue;
            QFile copy(QDir(folder).filePath(it.key()));
            if (copy.open(QIODevice::WriteOnly))
                copy.write(it.value());
        }
    });
}

QStringList faultsOpeningAgain(const ListingProgram &program, const WalkStage &stage)
{
    const std::unique_ptr<ListingProgram> copy = reopened(program, stage);
    if (!copy->isOpen())
        return {QStringLiteral("the tournament does not open again: ") + copy->problems()};
    QStringList faults;
    if (!copy->prompter.verify())
        faults << QStringLiteral("the tournament asks on opening again: ") + copy->problems();
    const QStringList unlike = recordsUnlikeFiles(copy->session());
    if (!unlike.isEmpty())
        faults << QStringLiteral("opened again, the records differ from the files (%1)").arg(unlike.join(u", "));
    return faults;
}

std::optional<WalkFiles> walkFilesOf(const ListingProgram &program)
{
    const QString folder = program.folders.dataFolder();
    const TextCodec codec = program.assembly->context().codec;
    LoadOptions options;
    options.writeBack = false;
    const TournamentFiles files(codec);
    const Result<TournamentData> read = files.loadAll(folder, Code, options);
    if (!read)
        return std::nullopt;
    WalkFiles now;
    now.records = read.value();
    // A player stored without a country is held with the organiser's
    // default one, as the program holds him.
    (void)fillFromDefaultCountry(now.records, program.assembly->context().localSettings.defaultCountry());
    ResultJournal(folder, Code, codec).readInto(now.records);
    now.bytes = folderSnapshot(folder);
    return now;
}

QStringList shownContents(QWidget &form, const QStringList &notCompared)
{
    QStringList lines;
    lines << QStringLiteral("title: ") + form.windowTitle();
    const auto widgets = form.findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!w->isVisibleTo(&form) || notCompared.contains(w->objectName()))
            continue;
        // The parts of a compound control are read through it.
        if (qobject_cast<QComboBox *>(w->parentWidget()) != nullptr ||
            qobject_cast<QAbstractScrollArea *>(w->parentWidget()) != nullptr ||
            (w->parentWidget() != nullptr && qobject_cast<QAbstractScrollArea *>(w->parentWidget()->parentWidget())))
            continue;
        const QString name =
            (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName()) +
            (w->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        if (const auto *edit = qobject_cast<QLineEdit *>(w)) {
            lines << name + QStringLiteral(": ") + edit->text();
        } else if (const auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            lines << name + QStringLiteral(": ") + plain->toPlainText();
        } else if (const auto *rich = qobject_cast<QTextEdit *>(w)) {
            lines << name + QStringLiteral(": ") + rich->toPlainText();
        } else if (const auto *list = qobject_cast<QListWidget *>(w)) {
            for (int row = 0; row < list->count(); ++row)
                lines << name + QStringLiteral("[%1]: ").arg(row) + list->item(row)->text();
        } else if (const auto *grid = qobject_cast<QTableWidget *>(w)) {
            for (int row = 0; row < grid->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < grid->columnCount(); ++column)
                    cells << (grid->item(row, column) != nullptr ? grid->item(row, column)->text() : QString());
                lines << name + QStringLiteral("[%1]: ").arg(row) + cells.join(u'|');
            }
        } else if (const auto *combo = qobject_cast<QComboBox *>(w)) {
            lines << name + QStringLiteral(": ") + combo->currentText();
        } else if (const auto *button = qobject_cast<QAbstractButton *>(w)) {
            lines << name + QStringLiteral(": ") + button->text() +
                         (button->isCheckable()
                              ? (button->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"))
                              : QString());
        } else if (const auto *label = qobject_cast<QLabel *>(w)) {
            lines << name + QStringLiteral(": ") + label->text();
        }
    }
    return lines;
}

QList<Leaving> leavingsOf(const WalkWindow &window)
{
    QList<Leaving> ways;
    if (window.save)
        ways << Leaving::OwnSave;
    ways << Leaving::Escape << Leaving::CloseBox;
    if (window.cancel != nullptr)
        ways << Leaving::Cancel;
    // A view holds nothing a closing could take: Exit stands for the
    // closings of the program.
    if (!window.work && !window.save)
        return ways << Leaving::Exit;
    return ways << Leaving::CloseTournament << Leaving::Exit << Leaving::UpdateProFlags;
}

StageWindows windowsOfStage(const WalkStage &stage, const QList<WalkWindow> &table)
{
    StageWindows found;
    // The table as it describes this stage's windows.
    QList<const WalkWindow *> described;
    for (const WalkWindow &window : table) {
        if (window.stages.isEmpty() ||
            std::any_of(window.stages.cbegin(), window.stages.cend(),
                        [&stage](const char *name) { return qstrcmp(name, stage.name) == 0; }))
            described << &window;
    }
    std::unique_ptr<ListingProgram> program = programAt(stage);
    if (QTest::currentTestFailed())
        return found;
    QSet<QAction *> printing;
    collect(program->main().menu(QStringLiteral("mnu_pr")), printing);
    QSet<QString> printNames;
    for (const QAction *item : std::as_const(printing))
        printNames.insert(item->objectName());
    QSet<QString> forms;
    // The items that opened each form.
    QHash<QString, QStringList> openedBy;
    const QStringList names = program->main().actionNames();
    for (const QString &name : names) {
        QAction *item = program->main().action(name);
        if (item == nullptr || item->menu() != nullptr || item->isSeparator() || !item->isVisible() ||
            !item->isEnabled())
            continue;
        const QSet<QAction *> printed = printNames.contains(name) ? QSet<QAction *>{item} : QSet<QAction *>{};
        if (name != QStringLiteral("mnu_cnt") && leftOut(*item, printed))
            continue;
        const QStringList before = shownForms(program->main());
        const QMap<QString, QByteArray> files = folderSnapshot(program->folders.dataFolder());
        program->prompter.reset();
        answer(program->prompter, stage.asked);
        // The questions the windows of this item ask as they open.
        for (const WalkWindow *window : described) {
            if (QLatin1String(window->item) == name && window->form != nullptr)
                answer(program->prompter, *window);
        }
        item->trigger();
        settleEvents();
        for (const QString &form : shownForms(program->main())) {
            if (before.contains(form))
                continue;
            openedBy[form] << name;
            if (forms.contains(form))
                continue;
            forms.insert(form);
            // The status panel and the Info window show beside the others.
            if (form == QLatin1String("Status") || form == QLatin1String("frmInfo"))
                continue;
            if (std::none_of(described.cbegin(), described.cend(), [&form](const WalkWindow *w) {
                    return w->form != nullptr && form == QLatin1String(w->form);
                }))
                found.undescribed << QStringLiteral("%1 (%2)").arg(form, name);
        }
        // Every item on the program as the stage opens it: the windows it
        // opened closed again, or the program opened anew.
        const auto frames = program->main().mdiArea()->subWindowList();
        for (QMdiSubWindow *frame : frames) {
            if (frame->isVisible() && frame->widget() != nullptr && !before.contains(frame->widget()->objectName()) &&
                !endtoend::closeBoxOf(frame).isEmpty())
                clickCloseBox(frame);
        }
        settleEvents();
        if (shownForms(program->main()) != before || folderSnapshot(program->folders.dataFolder()) != files ||
            !program->isOpen() || !program->prompter.verify()) {
            // One program at a time: the application runs the input of the
            // last one built.
            program.reset();
            program = programAt(stage);
        }
    }
    // The windows whose item shows only after a step of the organiser's
    // (the special editors after the access code).
    for (const WalkWindow *window : described) {
        if (!window->before || window->form == nullptr || forms.contains(QString::fromLatin1(window->form)))
            continue;
        program.reset();
        program = programAt(stage);
        answer(program->prompter, stage.asked);
        answer(program->prompter, *window);
        if (openWindow(*program, *window)) {
            forms.insert(QString::fromLatin1(window->form));
            openedBy[QString::fromLatin1(window->form)] << QString::fromLatin1(window->item);
        }
        if (QTest::currentTestFailed())
            return found;
    }
    // The commands without a window of their own the stage offers.
    program.reset();
    program = programAt(stage);
    for (const WalkWindow *window : described) {
        const QAction *item =
            window->form == nullptr ? program->main().action(QString::fromLatin1(window->item)) : nullptr;
        if (item != nullptr && item->isVisible() && item->isEnabled())
            found.windows << window;
    }
    // The windows the table describes whose item opened a window here: those
    // opened by the item itself, and those a button of it opens.
    for (const WalkWindow *window : described) {
        if (window->form != nullptr && window->clicks.isEmpty() &&
            openedBy.value(QString::fromLatin1(window->form)).contains(QString::fromLatin1(window->item)))
            found.windows << window;
    }
    for (const WalkWindow *window : described) {
        if (window->clicks.isEmpty())
            continue;
        const auto opener = std::find_if(described.cbegin(), described.cend(), [window](const WalkWindow *w) {
            return qstrcmp(w->item, window->item) == 0 && w->clicks.isEmpty() && w->form != nullptr;
        });
        if (opener == described.cend() || !found.windows.contains(*opener))
            continue;
        // Walked where its button opens it.
        program.reset();
        program = programAt(stage);
        answer(program->prompter, stage.asked);
        answer(program->prompter, **opener);
        answer(program->prompter, *window);
        if (openWindow(*program, *window))
            found.windows << window;
        if (QTest::currentTestFailed())
            return found;
    }
    return found;
}

QStringList walkPairsOf(const WalkStage &stage, const WalkWindow &saver, const QList<const WalkWindow *> &windows)
{
    QStringList faults;
    // Walks the pair in each of its runs; false when the walk itself failed.
    const auto walkPair = [&stage, &saver, &faults](const WalkWindow &beside) {
        for (const bool works : {false, true}) {
            if (works && !beside.work)
                continue;
            bool first = true;
            for (const Leaving leaving : leavingsOf(beside)) {
                const PairRun run{&saver, &beside, works, leaving};
                const RunEnd end = PairWalk(stage, run, first).walk();
                if (QTest::currentTestFailed()) {
                    qWarning().noquote() << "the walk stopped at:" << run.describe();
                    return false;
                }
                faults << end.faults;
                first = false;
                if (!end.standTogether)
                    return true;
                if (end.besideGone)
                    break;
            }
        }
        return true;
    };
    for (const WalkWindow *beside : windows) {
        // A command has no window to stand beside another.
        if (beside->form == nullptr || beside == &saver ||
            (saver.form != nullptr && qstrcmp(beside->form, saver.form) == 0))
            continue;
        if (!walkPair(*beside))
            break;
    }
    return faults;
}

} // namespace scv::test
