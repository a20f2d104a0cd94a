#pragma once

// The tournament the header windows' tests open (the standings fixture as a
// report takes it), and what those tests read of it and do in its windows:
// the files as they are on disk, a folder that takes no writes, the header
// saved through the event information or Setup.

#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "files/TournamentRecords.h"
#include "support/RefusalWalk.h"
#include "support/TestFolders.h"
#include "windows/endtoend/WalkScenes.h"

#include <QFileInfo>
#include <QTableWidget>
#include <cerrno>

namespace scv::endtoend {

inline const QString SavedName = QStringLiteral("Autumn Open");
inline const QString SavedNumber = QStringLiteral("01-02-54321");
inline const QString SavedJudge = QStringLiteral("Hedda Head L3");

// The fixture as the report takes it, with pro flags in use (Update Pro
// Flags by File).
inline void reportableWithProFlags(TournamentData &d)
{
    reportable(d);
    d.header.useProFlag = 1;
}

inline std::unique_ptr<ListingProgram>
standings(const std::function<void(TournamentData &)> &adjust = reportableWithProFlags)
{
    test::WalkCommand command{};
    command.name = "header windows";
    command.fixture = "standings";
    command.adjust = adjust;
    return test::programFor(command);
}

// The tournament as its files hold it now, whether it is open or not, its
// players as the program holds them (one stored without a country with the
// organiser's default one).
inline TournamentData onDisk(const ListingProgram &program)
{
    LoadOptions options;
    options.writeBack = false;
    const Result<TournamentData> read =
        TournamentFiles(program.assembly->context().codec)
            .loadAll(program.folders.dataFolder() + QLatin1Char('/'), QStringLiteral("LIST"), options);
    if (!read)
        return TournamentData{};
    TournamentData held = read.value();
    (void)fillFromDefaultCountry(held, program.assembly->context().localSettings.defaultCountry());
    return held;
}

inline QByteArray fileBytes(const ListingProgram &program, const char *stem)
{
    return readFileBytes(program.folders.dataFolder() + QStringLiteral("/LIST") + QString::fromLatin1(stem));
}

// Counts the files the program begins to write whose name holds a text.
struct WritesCounted
{
    explicit WritesCounted(const QString &name)
    {
        AtomicFileWriter::setStepSeam([this, name](AtomicFileWriter::Step step, const QString &path) {
            if (step == AtomicFileWriter::Step::Create && QFileInfo(path).fileName().contains(name))
                ++writes;
            return 0;
        });
    }
    ~WritesCounted() { AtomicFileWriter::setStepSeam({}); }
    int writes = 0;
};

// A data folder that takes no writes: every file created, renamed or
// removed in it is refused, as on a medium mounted read-only.
struct ReadOnlyFolder
{
    explicit ReadOnlyFolder(const QString &folder)
    {
        AtomicFileWriter::setStepSeam([folder](AtomicFileWriter::Step step, const QString &path) {
            const bool changesTheFolder = step == AtomicFileWriter::Step::Create ||
                                          step == AtomicFileWriter::Step::Rename ||
                                          step == AtomicFileWriter::Step::Remove;
            return changesTheFolder && QFileInfo(path).absolutePath().startsWith(folder) ? EROFS : 0;
        });
    }
    ~ReadOnlyFolder() { AtomicFileWriter::setStepSeam({}); }
};

inline void scriptRan(ListingProgram &program)
{
    QVERIFY2(program.prompter.verify(), qPrintable(program.problems()));
    program.prompter.reset();
}

inline void pressEscape(QWidget *window)
{
    QVERIFY(window);
    QWidget *focus = window->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window, Qt::Key_Escape);
}

// The event information opened, the boxes typed and saved by Save and Exit.
inline void eventInformationSaves(ListingProgram &program, const QList<QPair<const char *, QString>> &typed)
{
    program.run("mnu_chs");
    QWidget *info = program.child(QStringLiteral("cstaff"));
    QVERIFY(info);
    for (const auto &[box, text] : typed)
        SCV_DO(typeInto(info, box, text));
    press(info, "cmdSave");
    test::settleEvents();
    QVERIFY2(program.child(QStringLiteral("cstaff")) == nullptr, qPrintable(program.problems()));
}

// Setup opened (or brought to the front), the boxes typed and saved.
inline void setupSaves(ListingProgram &program, const QList<QPair<const char *, QString>> &typed)
{
    program.run("mnu_su");
    QWidget *setup = program.child(QStringLiteral("frmSetup"));
    QVERIFY(setup);
    for (const auto &[box, text] : typed)
        SCV_DO(typeInto(setup, box, text));
    // The fixture's rounds are all played.
    program.prompter.expect(261, Prompter::Answer::Ok).expect(272);
    press(setup, "Command2");
    test::settleEvents();
    QVERIFY2(program.child(QStringLiteral("frmSetup")) == nullptr, qPrintable(program.problems()));
}

// The judges window's head judge typed (number, then name) and entered.
inline void typeHeadJudgeEntered(ListingProgram &program)
{
    SCV_DO(typeHeadJudge(program));
    QTest::keyClick(childOf<QLineEdit>(program, "frmJudge2", "Text2"), Qt::Key_Return);
}

inline QString gridCell(ListingProgram &program, int row, int column)
{
    auto *grid = childOf<QTableWidget>(program, "frmJudge2", "Grid1");
    return grid != nullptr ? grid->item(row, column)->text() : QString();
}

inline QString boxOf(ListingProgram &program, const char *window, const char *box)
{
    auto *edit = childOf<QLineEdit>(program, window, box);
    return edit != nullptr ? edit->text() : QStringLiteral("<no box %1>").arg(QString::fromLatin1(box));
}

inline QString reportPath(ListingProgram &program)
{
    return program.folders.root() + QStringLiteral("/report.txt");
}

} // namespace scv::endtoend
