#include "support/ReadOnlyWalk.h"

#include "files/AtomicFileWriter.h"
#include "support/WalkSteps.h"

#include <QFileInfo>
#include <cerrno>

namespace scv::test {

namespace {

const QString Code = QStringLiteral("LIST");

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString &folder)
{
    AtomicFileWriter::setStepSeam([this, folder](AtomicFileWriter::Step step, const QString &path) {
        const bool changesTheFolder = step == AtomicFileWriter::Step::Create ||
                                      step == AtomicFileWriter::Step::Rename || step == AtomicFileWriter::Step::Remove;
        if (!changesTheFolder || !QFileInfo(path).absoluteFilePath().startsWith(folder))
            return 0;
        m_tried << QFileInfo(path).fileName();
        return EROFS;
    });
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    AtomicFileWriter::setStepSeam({});
}

QStringList ReadOnlyFolder::tried()
{
    QStringList names = m_tried;
    names.removeDuplicates();
    m_tried.clear();
    return names;
}

std::unique_ptr<ListingProgram> programReadOnlyAt(const WalkStage &stage, std::unique_ptr<ReadOnlyFolder> &readOnly)
{
    std::unique_ptr<ListingProgram> program = programAt(stage);
    if (QTest::currentTestFailed())
        return program;
    const auto fail = [&stage](const QString &what) {
        QTest::qFail(qPrintable(QString::fromLatin1(stage.name) + QStringLiteral(": ") + what), __FILE__, __LINE__);
    };
    program->main().action(QStringLiteral("mnu_q"))->trigger();
    settleEvents();
    if (program->isOpen()) {
        fail(QStringLiteral("the tournament does not close"));
        return program;
    }
    program->prompter.reset();
    readOnly = std::make_unique<ReadOnlyFolder>(QFileInfo(program->folders.dataFolder()).absoluteFilePath());
    // A team or single-elimination tournament is confirmed as it opens.
    for (const auto &[number, given] : stage.asked) {
        if (number == 1409 || number == 1440)
            program->prompter.answerWhenever(number, given);
    }
    program->assembly->lifecycle().openTournament(Code);
    settleEvents();
    if (!program->isOpen()) {
        fail(QStringLiteral("the tournament does not open from a folder that takes no writes"));
        return program;
    }
    QStringList told;
    for (const ScriptedPrompter::Shown &shown : program->prompter.shown()) {
        if (shown.number == 0)
            told << shown.text;
    }
    if (told.size() != 1 || !told.first().contains(qt_error_string(EROFS)))
        fail(QStringLiteral("opened from a folder that takes no writes, it told: ") + told.join(u" | "));
    program->prompter.reset();
    (void)readOnly->tried();
    return program;
}

QStringList walkReadOnly(const WalkStage &stage, const WalkWindow &window)
{
    QStringList faults;
    const QString reason = qt_error_string(EROFS);
    QList<Leaving> ways = {Leaving::Escape, Leaving::CloseBox};
    if (window.cancel != nullptr)
        ways << Leaving::Cancel;
    for (const Leaving leaving : ways) {
        const QString run = QStringLiteral("%1 opened and left by %2 on a tournament that takes no writes")
                                .arg(QString::fromLatin1(window.name), nameOf(leaving));
        std::unique_ptr<ReadOnlyFolder> readOnly;
        std::unique_ptr<ListingProgram> program = programReadOnlyAt(stage, readOnly);
        if (QTest::currentTestFailed())
            return faults;
        ListingProgram &p = *program;
        answer(p.prompter, stage.asked);
        answer(p.prompter, window);
        if (window.before) {
            window.before(p);
            if (QTest::currentTestFailed())
                return faults;
            (void)readOnly->tried();
            answer(p.prompter, stage.asked);
            answer(p.prompter, window);
        }
        // What a step tried to write and told of a refusal; the other
        // prompts not expected.
        const auto look = [&p, &readOnly, &reason, &faults, &run](const QString &step) {
            bool refused = false;
            if (const QStringList tried = readOnly->tried(); !tried.isEmpty())
                faults << QStringLiteral("%1: %2 tries to write %3").arg(run, step, tried.join(u", "));
            for (const ScriptedPrompter::Shown &shown : p.prompter.shown()) {
                if (!shown.text.contains(reason))
                    continue;
                refused = true;
                faults << QStringLiteral("%1: %2 is refused: \"%3\"").arg(run, step, shown.text.left(160));
            }
            for (const QString &problem : p.prompter.problems()) {
                if (!problem.contains(reason))
                    faults << QStringLiteral("%1: %2: %3").arg(run, step, problem);
            }
            p.prompter.reset();
            return refused;
        };
        const bool opened = openWindow(p, window);
        if (window.opensWithAChange && !opened) {
            // Refused as it opens, told once; nothing else is asked.
            const bool told =
                std::any_of(p.prompter.shown().cbegin(), p.prompter.shown().cend(),
                            [&reason](const ScriptedPrompter::Shown &shown) { return shown.text.contains(reason); });
            if (!told)
                faults << run + QStringLiteral(": it does not open, and no refusal is told");
            for (const QString &problem : p.prompter.problems()) {
                if (!problem.contains(reason))
                    faults << run + QStringLiteral(": opening it: ") + problem;
            }
            return faults;
        }
        if (look(QStringLiteral("opening it")) || !opened) {
            if (!opened)
                faults << run + QStringLiteral(": it does not open");
            continue;
        }
        answer(p.prompter, stage.asked);
        answer(p.prompter, window);
        leave(p, window, leaving);
        if (QTest::currentTestFailed())
            return faults;
        if (!look(QStringLiteral("leaving it")) && formOf(p, window) != nullptr)
            faults << run + QStringLiteral(": it does not leave");
    }
    return faults;
}

QString WalkFiles::text(const char *stem) const
{
    for (auto it = bytes.begin(); it != bytes.end(); ++it) {
        if (it.key().mid(4).compare(QLatin1String(stem) + QStringLiteral(".dat"), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(it.value());
    }
    return {};
}

} // namespace scv::test
