#include "support/WindowMoveWalk.h"

#include "support/ReferencesByWho.h"
#include "support/WalkSteps.h"
#include "support/WalkedWindows.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace scv::test {

namespace {

// The run being walked, named when the program ends in it (a number
// outside its list ends the program in every build): the report says
// where.
QString &runBeingWalked()
{
    static QString run;
    return run;
}

QtMessageHandler &previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void namingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg && !runBeingWalked().isEmpty())
        fprintf(stderr, "The program ended in the walk of: %s\n", qPrintable(runBeingWalked()));
    if (previousHandler() != nullptr)
        previousHandler()(type, context, message);
}

QString quoted(const QString &text)
{
    QString flat = text.simplified();
    if (flat.size() > 140)
        flat = flat.left(140) + QStringLiteral("...");
    return QLatin1Char('"') + flat + QLatin1Char('"');
}

QString listed(const QStringList &lines)
{
    return lines.isEmpty() ? QStringLiteral("nothing") : lines.join(QStringLiteral("; "));
}

QStringList minus(const QStringList &a, const QStringList &b)
{
    QStringList rest;
    for (const QString &line : a) {
        if (!b.contains(line))
            rest << line;
    }
    return rest;
}

// The files the organiser's work may change (not the log, the open marker,
// the locks, the units' records, the work files).
QMap<QString, QByteArray> workBytes(const WalkFiles &files)
{
    QMap<QString, QByteArray> kept;
    for (auto it = files.bytes.begin(); it != files.bytes.end(); ++it) {
        const QString stem = it.key().mid(4).toLower();
        if (stem.startsWith(QLatin1String("log")) || stem.startsWith(QLatin1String("act")) ||
            stem.startsWith(QLatin1String("unit")) || it.key().contains(QLatin1String("lock"), Qt::CaseInsensitive) ||
            it.key().startsWith(QLatin1String("qpn")))
            continue;
        kept.insert(it.key(), it.value());
    }
    return kept;
}

QStringList changedFiles(const WalkFiles &before, const WalkFiles &after)
{
    const QMap<QString, QByteArray> a = workBytes(before);
    const QMap<QString, QByteArray> b = workBytes(after);
    QStringList names;
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (b.value(it.key()) != it.value())
            names << it.key();
    }
    for (auto it = b.begin(); it != b.end(); ++it) {
        if (!a.contains(it.key()))
            names << it.key();
    }
    return names;
}

QList<int> numbersOf(const Asked &asked)
{
    QList<int> numbers;
    for (const auto &[number, given] : asked)
        numbers << number;
    return numbers;
}

const WalkWindow &rowNamed(const char *name)
{
    for (const WalkWindow &window : walkedWindows()) {
        if (qstrcmp(window.name, name) == 0)
            return window;
    }
    qFatal("no window named %s", name);
}

// How one run went: a fault ends it; a run the stage does not let happen
// is skipped, and says why.
struct MoveOutcome
{
    QStringList faults;
    QString skipped;
    // The move asked the window holding the work about it.
    bool askedAtMove = false;
};

bool saves(Answer answer)
{
    return answer == Answer::Ok || answer == Answer::Yes;
}

class MoveRun
{
public:
    MoveRun(const WalkStage &stage, const WalkMove &mover, const HeldWork &holder, Leaving way, bool otherAnswer)
        : m_stage(stage), m_mover(mover), m_holder(holder), m_row(rowNamed(holder.window)), m_way(way),
          m_otherAnswer(otherAnswer)
    {
        // A question about the work that offers to save it (1005) saves it
        // at OK; one that offers to give it up (709) gives it up at OK and
        // keeps the window at Cancel. As the move asks them: as the row
        // answers, or the other way.
        for (const auto &[number, given] : m_holder.applying)
            (m_otherAnswer == saves(given) ? m_moveGiveUps : m_moveSaves) << number;
        for (const auto &[number, given] : m_row.askedWhenLeft) {
            if (m_moveSaves.contains(number) || m_moveGiveUps.contains(number))
                continue;
            if (m_otherAnswer ? !saves(given) : saves(given))
                m_moveGiveUps << number;
        }
    }

    MoveOutcome walk()
    {
        note(QStringLiteral("opening"));
        m_program = programAt(m_stage);
        if (QTest::currentTestFailed())
            return m_out;
        ListingProgram &p = *m_program;
        answer(p.prompter, m_stage.asked);
        answer(p.prompter, m_row);
        // A move that must close the window holding the work has it asked
        // as every closing does, or the other way.
        if (m_otherAnswer)
            answer(p.prompter, otherWay());
        answer(p.prompter, m_holder.applying);
        answer(p.prompter, m_row.askedWhenLeft);
        answer(p.prompter, m_row.toldWhenTakenAway);
        answer(p.prompter, m_mover.asked);
        for (const auto &[number, text] : m_mover.inputs)
            p.prompter.answerInputWhenever(number, text);
        // What the move tells in words of its own (a fixed text: a refusal,
        // a backup it removed) is read and taken.
        p.prompter.answerWhenever(0, Answer::Ok);
        if (m_mover.before) {
            const std::optional<WalkFiles> start = files();
            if (!start)
                return m_out;
            const qsizetype told = p.prompter.shown().size();
            if (!m_mover.before(p)) {
                m_out.skipped = QStringLiteral("the stage does not offer what the move needs first");
                return m_out;
            }
            settleEvents();
            const std::optional<WalkFiles> prepared = files();
            if (!prepared || QTest::currentTestFailed())
                return m_out;
            if (changedFiles(*start, *prepared).isEmpty()) {
                if (p.prompter.shown().size() == told)
                    fault(QStringLiteral("the step before the move changed nothing and told nothing"));
                else
                    m_out.skipped = QStringLiteral("the step before the move was refused: ") + toldSince(told);
                return m_out;
            }
        }
        if (!openWindow(p, m_row)) {
            if (!QTest::currentTestFailed())
                m_out.skipped = QStringLiteral("%1 does not open").arg(holderName());
            return m_out;
        }
        if (m_holder.work)
            m_holder.work(p);
        else if (m_row.work)
            m_row.work(p);
        if (QTest::currentTestFailed())
            return m_out;
        settleEvents();
        m_expected = m_holder.heldFor(p);
        note(QStringLiteral("the move"));
        m_form = formOf(p, m_row);
        m_frame = enclosingFrame(m_form);
        const std::optional<WalkFiles> typed = files();
        if (!typed)
            return m_out;
        const bool applying = move(*typed);
        if (!m_out.skipped.isEmpty() || QTest::currentTestFailed())
            return m_out;
        if (applying)
            apply();
        reopens();
        return m_out;
    }

private:
    QString holderName() const { return QString::fromLatin1(m_holder.name != nullptr ? m_holder.name : m_row.name); }

    QString describe() const
    {
        return QStringLiteral("%1 holding work for %2; %3%4; applied by %5")
            .arg(holderName(), listed(m_expected), QString::fromLatin1(m_mover.name),
                 m_otherAnswer ? QStringLiteral(" (its question about the work answered the other way)") : QString(),
                 nameOf(m_way));
    }

    // The questions about the work answered the other way than the row's.
    Asked otherWay() const
    {
        Asked other;
        QList<int> numbers;
        for (const Asked &asked : {m_holder.applying, m_row.askedWhenLeft}) {
            for (const auto &[number, given] : asked) {
                if (numbers.contains(number))
                    continue;
                numbers << number;
                other.append({number, saves(given) ? Answer::Cancel : Answer::Ok});
            }
        }
        return other;
    }

    void fault(const QString &what) { m_out.faults << describe() + QStringLiteral(": ") + what; }

    void note(const QString &step)
    {
        runBeingWalked() = QStringLiteral("%1: %2 (%3)").arg(QString::fromLatin1(m_stage.name), describe(), step);
    }

    std::optional<WalkFiles> files()
    {
        std::optional<WalkFiles> now = walkFilesOf(*m_program);
        if (!now)
            fault(QStringLiteral("the files cannot be read"));
        return now;
    }

    QString toldSince(qsizetype from) const
    {
        QStringList texts;
        const auto &shown = m_program->prompter.shown();
        for (qsizetype i = from; i < shown.size(); ++i)
            texts << QStringLiteral("%1 %2").arg(shown.at(i).number).arg(quoted(shown.at(i).text));
        return texts.join(QStringLiteral(", "));
    }

    // The move, judged: offered, done or refused in words, and the window
    // holding the work still there or asked about.
    bool move(const WalkFiles &typed)
    {
        ListingProgram &p = *m_program;
        const qsizetype told = p.prompter.shown().size();
        m_moveProblems = p.prompter.problems().size();
        // Nothing moved: the work is applied as it was typed.
        if (!m_mover.move) {
            m_moved = typed;
            return true;
        }
        QList<FrontRecorder::Seen> seen;
        bool offered = false;
        {
            const FrontRecorder recorder(p);
            offered = m_mover.move(p);
            settleEvents();
            seen = recorder.seen();
        }
        if (QTest::currentTestFailed())
            return false;
        if (!offered) {
            m_out.skipped = QStringLiteral("the stage does not offer the move");
            return false;
        }
        const std::optional<WalkFiles> moved = files();
        if (!moved)
            return false;
        m_moved = *moved;
        m_moveChanged = changedFiles(typed, m_moved);
        if (p.session().isOpen()) {
            const QStringList unlike = recordsUnlikeFiles(p.session());
            if (!unlike.isEmpty())
                fault(QStringLiteral("after the move the records differ from the files (%1)").arg(unlike.join(u", ")));
        }
        QList<int> ownQuestions = numbersOf(m_holder.applying) + numbersOf(m_row.askedWhenLeft);
        ownQuestions.removeIf([this](int number) { return numbersOf(m_mover.asked).contains(number); });
        for (qsizetype i = told; i < p.prompter.shown().size(); ++i) {
            const int number = p.prompter.shown().at(i).number;
            m_out.askedAtMove = m_out.askedAtMove || ownQuestions.contains(number);
            // The organiser gave the work up at the move's question: it is no
            // longer his to apply, whether the window went or stayed.
            m_givenUpAtMove = m_givenUpAtMove || (ownQuestions.contains(number) && m_moveGiveUps.contains(number));
        }
        if (m_moveChanged.isEmpty()) {
            if (m_mover.declined && formOf(p, m_row) != nullptr)
                return true;
            if (p.prompter.shown().size() == told)
                fault(QStringLiteral("the move was refused without a word"));
            else
                m_out.skipped = QStringLiteral("the move was refused: ") + toldSince(told);
            return false;
        }
        if (m_mover.declined)
            fault(QStringLiteral("declined, the move changed %1").arg(m_moveChanged.join(u", ")));
        if (formOf(p, m_row) == nullptr) {
            // The move took the window away: what it held was asked about
            // in front, saved, or told lost.
            judgeLanding(m_moved, told, QStringLiteral("the move closed it"));
            QList<int> questions;
            for (const int number : numbersOf(m_row.askedWhenLeft) + numbersOf(m_holder.applying)) {
                if (!numbersOf(m_mover.asked).contains(number))
                    questions << number;
            }
            for (const QString &f :
                 closingFaults(p, holderName(), m_form, m_frame, seen, questions, Leaving::OwnSave, true))
                fault(QStringLiteral("the move closed it: ") + f);
            unexpectedBefore();
            return false;
        }
        return true;
    }

    void apply()
    {
        ListingProgram &p = *m_program;
        // What went wrong before the work is applied; from here on every
        // message shown is what the program tells of the work.
        unexpectedBefore();
        p.prompter.reset();
        answer(p.prompter, m_stage.asked);
        // A question that saves the work is answered so, before the row's
        // own answers (a change of a completed round's result confirmed);
        // one that only offers to give it up, as the pair walk gives it up.
        answer(p.prompter, m_holder.applying);
        answer(p.prompter, m_row);
        answer(p.prompter, m_row.askedWhenLeft);
        p.prompter.answerWhenever(0, Answer::Ok);
        const qsizetype told = 0;
        note(QStringLiteral("applying the work"));
        QList<FrontRecorder::Seen> seen;
        {
            const FrontRecorder recorder(p);
            if (m_way == Leaving::OwnSave)
                (m_holder.enter ? m_holder.enter : m_row.save)(p);
            else
                leave(p, m_row, m_way);
            settleEvents();
            seen = recorder.seen();
        }
        if (QTest::currentTestFailed())
            return;
        const std::optional<WalkFiles> applied = files();
        if (!applied)
            return;
        judgeLanding(*applied, told, QString());
        note(QStringLiteral("after the work was applied"));
        const QList<int> questions = numbersOf(m_row.askedWhenLeft) + numbersOf(m_holder.applying);
        for (const QString &f : closingFaults(p, holderName(), m_form, m_frame, seen, questions, m_way, true))
            fault(f);
        if (p.session().isOpen()) {
            const QStringList unlike = recordsUnlikeFiles(p.session());
            if (!unlike.isEmpty())
                fault(QStringLiteral("the records differ from the files (%1)").arg(unlike.join(u", ")));
        }
    }

    // Where the work landed after the step that applied it (shown from
    // told on).
    void judgeLanding(const WalkFiles &after, qsizetype told, const QString &how)
    {
        const QStringList before = m_holder.present(m_moved);
        const QStringList now = m_holder.present(after);
        const QStringList landed = minus(now, before);
        const QStringList wrong = minus(landed, m_expected);
        const QString moveDid =
            m_mover.move ? QStringLiteral(" (the move changed %1)").arg(m_moveChanged.join(u", ")) : QString();
        // At the move the questions are answered as the run answers them; at
        // the work's own applying, as the row answers them.
        const QList<int> giveUps = how.isEmpty() ? numbersOf(m_row.askedWhenLeft) : m_moveGiveUps;
        const QList<int> saves = how.isEmpty() ? numbersOf(m_holder.applying) : m_moveSaves;
        const QList<int> asked = numbersOf(m_holder.applying) + numbersOf(m_row.askedWhenLeft);
        // What the move itself asks and tells is no word about the work.
        const QList<int> moveOwn = how.isEmpty() ? QList<int>() : numbersOf(m_mover.asked);
        bool givenUp = false;
        bool savedAtQuestion = false;
        QStringList refusals;
        const auto &shown = m_program->prompter.shown();
        for (qsizetype i = told; i < shown.size(); ++i) {
            const int number = shown.at(i).number;
            if (moveOwn.contains(number))
                continue;
            if (saves.contains(number))
                savedAtQuestion = true;
            else if (giveUps.contains(number))
                givenUp = true;
            else if (!asked.contains(number))
                refusals << QStringLiteral("%1 %2").arg(number).arg(quoted(shown.at(i).text));
        }
        const QString prefix = how.isEmpty() ? QString() : how + QStringLiteral(": ");
        if (!wrong.isEmpty())
            fault(QStringLiteral("%1the work landed on %2%3; told: %4")
                      .arg(prefix, listed(wrong), moveDid,
                           refusals.isEmpty() ? QStringLiteral("nothing") : refusals.join(u", ")));
        // Work that leaving gives up (the pairing window left without Pair)
        // is given up too where a move closes its window.
        if (m_holder.givenUpByLeaving && (m_way != Leaving::OwnSave || !how.isEmpty()))
            givenUp = true;
        // Esc presses a Cancel that gives the work up without a question.
        if (m_row.givenUpByCancel && m_way == Leaving::Escape && how.isEmpty())
            givenUp = true;
        if (m_givenUpAtMove && how.isEmpty())
            givenUp = true;
        // Saved or not, what the work was made on the move replaced whole.
        if (m_mover.replacesWorkOf.contains(holderName()))
            return;
        if (givenUp && !savedAtQuestion) {
            if (!landed.isEmpty())
                fault(QStringLiteral("%1given up at its question, the work reached the files (%2)")
                          .arg(prefix, listed(landed)));
            return;
        }
        const bool stillOpen = formOf(*m_program, m_row) != nullptr && m_program->session().isOpen();
        const QStringList missing = minus(m_expected, now);
        if (missing.isEmpty())
            return;
        if (landed.size() > wrong.size()) {
            fault(QStringLiteral("%1only part of the work reached the files (%2, not %3)")
                      .arg(prefix, listed(minus(landed, wrong)), listed(missing)));
        } else if (!wrong.isEmpty()) {
            return;
        } else if (refusals.isEmpty() && !(stillOpen && m_way != Leaving::OwnSave)) {
            fault(
                QStringLiteral("%1nothing of the work reached the files and nothing was told%2").arg(prefix, moveDid));
        }
    }

    // What went wrong before the work is applied: prompts no row expects.
    void unexpectedBefore()
    {
        const QStringList problems = m_program->prompter.problems();
        for (qsizetype i = 0; i < problems.size(); ++i)
            fault((i < m_moveProblems ? QStringLiteral("before the move: ") : QStringLiteral("during the move: ")) +
                  problems.at(i));
    }

    void reopens()
    {
        if (m_program == nullptr)
            return;
        for (const QString &found : faultsOpeningAgain(*m_program, m_stage))
            fault(found);
    }

    const WalkStage &m_stage;
    const WalkMove &m_mover;
    const HeldWork &m_holder;
    const WalkWindow &m_row;
    const Leaving m_way;
    const bool m_otherAnswer;
    // The questions about the work that, as the move asks them, save it
    // and give it up.
    QList<int> m_moveSaves;
    QList<int> m_moveGiveUps;
    bool m_givenUpAtMove = false;
    std::unique_ptr<ListingProgram> m_program;
    QStringList m_expected;
    QPointer<QWidget> m_form;
    const QMdiSubWindow *m_frame = nullptr;
    WalkFiles m_moved;
    QStringList m_moveChanged;
    qsizetype m_moveProblems = 0;
    MoveOutcome m_out;
};

// The move made alone, no window holding work beside it: every saved
// reference the move does not change on purpose names the same team, person
// or judge afterwards (ReferencesByWho), every file it leaves is of a record
// kind the walk reads by who, the records are what the files hold, and the
// tournament opens again.
QStringList movedAlone(const WalkStage &stage, const WalkMove &mover, QStringList *skipped)
{
    QStringList faults;
    if (!mover.move)
        return faults;
    const QString run = QStringLiteral("%1 alone").arg(QString::fromLatin1(mover.name));
    const auto fault = [&faults, &run](const QString &what) { faults << run + QStringLiteral(": ") + what; };
    runBeingWalked() = QStringLiteral("%1: %2").arg(QString::fromLatin1(stage.name), run);
    std::unique_ptr<ListingProgram> program = programAt(stage);
    if (QTest::currentTestFailed())
        return faults;
    ListingProgram &p = *program;
    answer(p.prompter, stage.asked);
    answer(p.prompter, mover.asked);
    for (const auto &[number, text] : mover.inputs)
        p.prompter.answerInputWhenever(number, text);
    p.prompter.answerWhenever(0, Answer::Ok);
    if (mover.before && !mover.before(p))
        return faults;
    settleEvents();
    const std::optional<WalkFiles> before = walkFilesOf(p);
    if (!before) {
        fault(QStringLiteral("the files cannot be read"));
        return faults;
    }
    const bool offered = mover.move(p);
    settleEvents();
    if (QTest::currentTestFailed() || !offered)
        return faults;
    const std::optional<WalkFiles> after = walkFilesOf(p);
    if (!after) {
        fault(QStringLiteral("the files cannot be read after it"));
        return faults;
    }
    if (changedFiles(*before, *after).isEmpty()) {
        // Refused in words, or declined as the organiser meant: nothing to
        // judge of the references.
        if (skipped != nullptr && !mover.declined) {
            QStringList told;
            for (const ScriptedPrompter::Shown &shown : p.prompter.shown())
                told << QStringLiteral("%1 %2").arg(shown.number).arg(quoted(shown.text));
            *skipped << run + QStringLiteral(": changed nothing; told: ") + listed(told);
        }
        return faults;
    }
    for (const QString &problem : p.prompter.problems())
        fault(problem);
    if (mover.declined)
        fault(QStringLiteral("declined, it changed %1").arg(changedFiles(*before, *after).join(u", ")));
    QStringList changes;
    for (const QString &pattern : mover.changes)
        changes << QString(pattern).replace(QStringLiteral("{round}"),
                                            QString::number(before->records.roundStatus.currentRound));
    for (const QString &f : referenceFaults(*before, *after, changes))
        fault(QStringLiteral("the saved references: ") + f);
    for (const QString &file : undescribedFiles(*after))
        fault(QStringLiteral("it wrote %1, which no record kind of the walk describes").arg(file));
    if (p.session().isOpen()) {
        const QStringList unlike = recordsUnlikeFiles(p.session());
        if (!unlike.isEmpty())
            fault(QStringLiteral("the records differ from the files (%1)").arg(unlike.join(u", ")));
    }
    for (const QString &found : faultsOpeningAgain(p, stage))
        fault(found);
    return faults;
}

} // namespace

FrontRecorder::FrontRecorder(ListingProgram &program) : m_program(program)
{
    m_program.prompter.whenShown([this](const ScriptedPrompter::Shown &shown) {
        QMdiSubWindow *front = m_program.main().mdiArea()->activeSubWindow();
        m_seen.append(Seen{shown.number, shown.text, front, frameName(front)});
    });
}

FrontRecorder::~FrontRecorder()
{
    m_program.prompter.whenShown({});
}

QString frameName(const QMdiSubWindow *frame)
{
    if (frame == nullptr || frame->widget() == nullptr)
        return QStringLiteral("no window");
    return QStringLiteral("%1 (%2)").arg(frame->widget()->objectName(), quoted(frame->windowTitle()));
}

bool isClosing(Leaving leaving)
{
    return leaving == Leaving::Escape || leaving == Leaving::CloseBox || leaving == Leaving::Cancel ||
           leaving == Leaving::CloseTournament || leaving == Leaving::Exit;
}

QList<Leaving> applyingWays()
{
    return {Leaving::OwnSave, Leaving::Escape, Leaving::CloseBox, Leaving::CloseTournament, Leaving::Exit};
}

bool isWorkQuestion(int number)
{
    // 709: Enter was not pressed; 1005: the changes not saved.
    return number == 709 || number == 1005;
}

QStringList closingFaults(ListingProgram &program, const QString &window, const QPointer<QWidget> &form,
                          const QMdiSubWindow *frame, const QList<FrontRecorder::Seen> &seen,
                          const QList<int> &questions, Leaving leaving, bool holdsWork)
{
    QStringList faults;
    QStringList told;
    for (const FrontRecorder::Seen &s : seen) {
        if (!questions.contains(s.number)) {
            told << QStringLiteral("%1 %2").arg(s.number).arg(quoted(s.text));
            continue;
        }
        if (holdsWork && isWorkQuestion(s.number) && (s.front == nullptr || s.front != frame))
            faults << QStringLiteral("%1 asked %2 %3 about its work with %4 in front")
                          .arg(window)
                          .arg(s.number)
                          .arg(quoted(s.text), s.frontName);
    }
    if (!isClosing(leaving))
        return faults;
    const bool programWide = leaving == Leaving::CloseTournament || leaving == Leaving::Exit;
    const bool windowStays = !form.isNull() && form->isVisible();
    const bool stopped = programWide ? program.session().isOpen() : windowStays;
    if (!stopped)
        return faults;
    if (told.isEmpty())
        faults << QStringLiteral("%1 stopped and nothing told what stops it (%2 in front)")
                      .arg(nameOf(leaving), inFront(program));
    if (windowStays && holdsWork) {
        QMdiSubWindow *front = program.main().mdiArea()->activeSubWindow();
        QWidget *focus = QApplication::focusWidget();
        if (front != frame || focus == nullptr || !form->isAncestorOf(focus))
            faults << QStringLiteral("after %1 stopped (told: %2), %3 is in front with the keyboard, not %4")
                          .arg(nameOf(leaving), told.isEmpty() ? QStringLiteral("nothing") : told.join(u", "),
                               inFront(program), window);
        for (const FrontRecorder::Seen &s : seen) {
            if (!questions.contains(s.number) && (s.front == nullptr || s.front != frame))
                faults << QStringLiteral("%1 told %2 %3 with %4 in front, not %5")
                              .arg(nameOf(leaving))
                              .arg(s.number)
                              .arg(quoted(s.text), s.frontName, window);
        }
    }
    return faults;
}

QStringList walkMovesOf(const WalkStage &stage, const WalkMove &mover, const QList<const HeldWork *> &holders,
                        QStringList *skipped)
{
    static const bool naming = [] {
        previousHandler() = qInstallMessageHandler(namingHandler);
        return true;
    }();
    Q_UNUSED(naming);
    QStringList faults = movedAlone(stage, mover, skipped);
    if (QTest::currentTestFailed())
        return faults;
    for (const HeldWork *holder : holders) {
        const WalkWindow &row = rowNamed(holder->window);
        const QString held = QString::fromLatin1(holder->name != nullptr ? holder->name : row.name);
        if (row.form != nullptr && mover.forms.contains(QString::fromLatin1(row.form))) {
            if (skipped != nullptr)
                *skipped << QStringLiteral("%1: the move works in the same window").arg(held);
            continue;
        }
        bool asked = false;
        for (const bool otherAnswer : {false, true}) {
            if (otherAnswer && !asked)
                break;
            for (const Leaving way : applyingWays()) {
                const MoveOutcome out = MoveRun(stage, mover, *holder, way, otherAnswer).walk();
                if (QTest::currentTestFailed()) {
                    qWarning().noquote() << "the walk stopped at:" << held << "with" << mover.name << "by"
                                         << nameOf(way);
                    return faults;
                }
                faults << out.faults;
                asked = asked || out.askedAtMove;
                if (!out.skipped.isEmpty()) {
                    if (skipped != nullptr)
                        *skipped << QStringLiteral("%1: %2").arg(held, out.skipped);
                    break;
                }
            }
        }
    }
    runBeingWalked().clear();
    return faults;
}

} // namespace scv::test
