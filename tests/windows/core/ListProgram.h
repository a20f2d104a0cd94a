#pragma once

// The program as main() builds it around the tournament list, for the tests
// that open tournaments from the list as the organiser does.

#include "files/TournamentFiles.h"
#include "files/TournamentRecords.h"
#include "platform/FileTournamentLock.h"
#include "session/ProgramContext.h"
#include "session/ProgramSettings.h"
#include "session/TournamentSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedPrompter.h"
#include "support/SeededRandom.h"
#include "support/TestFolders.h"
#include "windows/core/MainWindow.h"
#include "windows/core/StartUp.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/core/TournamentListWindow.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace scv::test {

// The program as main() builds it, started on a program folder whose qpndir
// names the data folder.
struct Program
{
    explicit Program(const std::function<void(Program &)> &beforeStart = {})
    {
        context.codec = TextCodec(TextCodec::CodePage::Windows1252);
        QFile dir(ProgramSettings::dataFolderFile(folders.programFolder()));
        if (dir.open(QIODevice::WriteOnly))
            dir.write("\"" + folders.dataFolder().toUtf8() + "/\"\r\n");
        dir.close();
        session.setClock(&clock);
        session.setLockFactory([](const QString &path) -> std::unique_ptr<TournamentLock> {
            return std::make_unique<FileTournamentLock>(path);
        });
        window = std::make_unique<MainWindow>(context, prompter);
        lifecycle = std::make_unique<TournamentLifecycle>(*window, session, random);
        if (beforeStart)
            beforeStart(*this);
        startUp = std::make_unique<StartUp>(*window);
        started = startUp->run({folders.programFolder(), QLocale::c(), false});
    }
    ~Program() { lifecycle.reset(); }

    QString dataFile(const QString &code, const char *stem) const
    {
        return TournamentFiles::tournamentFile(context.dataFolder, code, QString::fromLatin1(stem));
    }
    TournamentListWindow *list() const { return lifecycle->listWindow(); }
    QListWidget *listBox() const { return list()->findChild<QListWidget *>(QStringLiteral("List2")); }
    QStringList dataFiles() const { return QDir(context.dataFolder).entryList(QDir::Files, QDir::Name); }

    // Selects the list line of code and presses Enter on it.
    void openFromList(const QString &code)
    {
        QListWidget *box = listBox();
        for (int i = 0; i < box->count(); ++i) {
            if (box->item(i)->text().endsWith(QLatin1Char('\t') + code))
                box->setCurrentRow(i);
        }
        QVERIFY(box->currentItem()->text().endsWith(code));
        QTest::keyClick(box, Qt::Key_Return);
    }

    TestFolders folders;
    ProgramContext context;
    FakeClock clock;
    SeededRandom random{7};
    ScriptedPrompter prompter;
    TournamentSession session{context};
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<TournamentLifecycle> lifecycle;
    std::unique_ptr<StartUp> startUp;
    bool started = false;
};

// Writes a tournament straight to the data folder, as another program run left it.
inline void writeTournament(const QString &folder, const QString &code, const QString &name,
                            const std::function<void(TournamentData &)> &adjust = {})
{
    TournamentData d;
    d.dataFolder = folder;
    d.tournamentCode = code;
    d.files = TournamentFiles::fileNames(folder, code);
    d.header.name = name;
    d.header.rounds = 5;
    d.header.maxRounds = 8;
    d.header.tiebreakerSystem = 1;
    d.roundStatus.roundFileCode = code;
    d.roundStatus.maxPlayers = 400;
    const TournamentHeader plain = d.header;
    if (adjust)
        adjust(d);
    TournamentFiles files{TextCodec(TextCodec::CodePage::Windows1252)};
    QVERIFY(files.saveRoundStatus(d));
    if (files.saveHeader(d))
        return;
    // The program writes no header its loader refuses: a number out of its
    // range, as another program or a damaged disk leaves it, is laid into
    // the file by hand over the header written without it.
    TournamentData written = d;
    written.header = plain;
    QVERIFY(files.saveHeader(written));
    QFile file(d.files.header);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    for (qsizetype i = 0; i < qsizetype(HeaderLayout.fields.size()); ++i) {
        const FieldEntry<TournamentHeader> &field = HeaderLayout.fields[std::size_t(i)];
        if (field.kind != FieldKind::Int16 && field.kind != FieldKind::Int32)
            continue;
        if (d.header.*field.integer == plain.*field.integer)
            continue;
        QVERIFY(i < lines.size());
        lines[i] = QByteArray::number(d.header.*field.integer) + '\r';
    }
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(lines.join('\n')) > 0);
}

} // namespace scv::test
