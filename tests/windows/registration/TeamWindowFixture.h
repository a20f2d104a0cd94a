#pragma once

#include "catalogue/MessageCatalogue.h"
#include "files/AtomicFileWriter.h"
#include "files/TournamentFiles.h"
#include "registration/TeamRegistration.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolders.h"
#include "windows/common/ActionDispatch.h"
#include "windows/registration/TeamManagementWindow.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <cerrno>
#include <memory>

namespace scv::test {

// A team event of three rounds on temporary folders, and the team management
// window on it once openWindow() is called: the records the test filled in
// are written, the tournament is opened from them as the organiser opens it,
// and every click and key on the window is one organiser action run by the
// program's dispatch.
struct TeamWindowFixture
{
    TeamWindowFixture(int language, const char *code, const char *name, int teamSize, int sanctioned)
    {
        context.language = language;
        catalogue.setLanguage(language);
        catalogue.applyLanguage();
        context.programFolder = folders.programFolder();
        context.dataFolder = folders.dataFolder();
        session = std::make_unique<TournamentSession>(context);
        TournamentData &d = session->mutableData();
        d.dataFolder = folders.dataFolder();
        d.tournamentCode = QString::fromLatin1(code);
        d.files = TournamentFiles::fileNames(d.dataFolder, d.tournamentCode);
        d.header.name = QString::fromLatin1(name);
        d.header.sanctioned = sanctioned;
        d.header.teamEvent = 1;
        d.header.teamSize = teamSize;
        d.header.nextJoeNumber = 1;
        d.header.rounds = 3;
        d.header.maxRounds = 3;
        // A Japanese tournament opens in Japanese on a Japanese system.
        if (language == MessageCatalogue::Japanese) {
            context.japaneseSystem = true;
            d.header.language = 2;
        }
    }
    ~TeamWindowFixture()
    {
        AtomicFileWriter::setStepSeam({});
        delete window.data();
    }
    TeamWindowFixture(const TeamWindowFixture &) = delete;
    TeamWindowFixture &operator=(const TeamWindowFixture &) = delete;

    // Writes the tournament as the test filled it in and opens it (once),
    // then builds the window.
    void openWindow()
    {
        if (!session->isOpen())
            openTournament();
        // As its command opens it, in an organiser action.
        dispatch->run([this] { window = new TeamManagementWindow(*session, catalogue, prompter, nullptr); });
        window->show();
    }
    void openTournament()
    {
        TournamentData &d = session->mutableData();
        const TournamentFiles &files = session->files();
        bool written = files.saveHeader(d).ok() && files.saveRoundStatus(d).ok() && files.savePlayers(d).ok();
        if (!d.teams.isEmpty())
            written = written && files.saveTeams(d).ok();
        if (!d.preRegisteredTeams.isEmpty())
            written = written && files.savePreRegisteredTeams(d).ok();
        if (d.teamMatches.roundCount() > 0)
            written = written && files.saveMatches(d).ok() && files.saveSchedules(d).ok();
        if (!written)
            qFatal("team tournament not written");
        TournamentSession::OpenQuestions questions;
        questions.confirm = [](int) { return true; };
        if (session->open(d.tournamentCode, questions).outcome != TournamentSession::OpenOutcome::Opened)
            qFatal("team tournament not opened");
        dispatch = std::make_unique<ActionDispatch>(*session, prompter, catalogue);
        dispatch->install();
    }
    TournamentData &data() { return session->mutableData(); }
    // A pre-registered team; members as "First Last", an empty text for an empty seat.
    void addPreRegistered(const QString &name, const QStringList &members)
    {
        PreRegisteredTeam team;
        team.name = name;
        team.country = QStringLiteral("NO");
        for (int seat = 0; seat < members.size(); ++seat) {
            if (members[seat].isEmpty())
                continue;
            team.members[seat].membershipNumber = FileVariant::fromNumber(1);
            team.members[seat].firstName = members[seat].section(QLatin1Char(' '), 0, 0);
            team.members[seat].lastName = members[seat].section(QLatin1Char(' '), 1);
        }
        data().preRegisteredTeams.append(team);
    }
    // The tournament as a reopening reads it from its files.
    TournamentData reopened() const
    {
        LoadOptions options;
        options.writeBack = false;
        Result<TournamentData> loaded =
            session->files().loadAll(session->data().dataFolder, session->data().tournamentCode, options);
        if (!loaded)
            qFatal("tournament not read again");
        return loaded.value();
    }
    // The lines of a file as stored (each still ending in CR), or one line
    // "<missing>" when it cannot be read.
    static QList<QByteArray> fileLines(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {"<missing>"};
        QList<QByteArray> lines = file.readAll().split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    static QStringList texts(const QListWidget *list)
    {
        QStringList lines;
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }
    static QStringList texts(const QList<TeamRegistration::Line> &lines)
    {
        QStringList result;
        for (const TeamRegistration::Line &line : lines)
            result << line.text;
        return result;
    }

    // The organiser's gestures.
    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // A check box or option button, by its space key.
    static void toggle(QAbstractButton *button)
    {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }
    static QPoint at(QListWidget *list, int row)
    {
        list->scrollToItem(list->item(row));
        return list->visualItemRect(list->item(row)).center();
    }
    // As the window system delivers one: press, release, press and double
    // click, release.
    static void doubleClick(QListWidget *list, int row)
    {
        const QPoint point = at(list, row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, point);
    }
    static void rightClick(QListWidget *list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at(list, row));
    }
    static void drag(QListWidget *list, int from, int to)
    {
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at(list, from));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at(list, to));
    }
    static int row(const QListWidget *list, const QString &text)
    {
        for (int r = 0; r < list->count(); ++r)
            if (list->item(r)->text() == text)
                return r;
        return -1;
    }

    TestFolders folders;
    ProgramContext context;
    std::unique_ptr<TournamentSession> session;
    MessageCatalogue catalogue;
    ScriptedPrompter prompter;
    std::unique_ptr<ActionDispatch> dispatch; // the program's dispatch, once the tournament is open
    QPointer<TeamManagementWindow> window;
};

// Refuses every write of the tournament's files of these stems (team,
// peam, delt ...), as a full disk does, for as long as it lives.
struct FullDiskFor
{
    explicit FullDiskFor(const QStringList &stems)
    {
        AtomicFileWriter::setStepSeam([stems](AtomicFileWriter::Step step, const QString &path) {
            const QString stem = QFileInfo(path).fileName().mid(4).toLower();
            for (const QString &refused : stems)
                if (step == AtomicFileWriter::Step::Write && stem.startsWith(refused))
                    return ENOSPC;
            return 0;
        });
    }
    ~FullDiskFor() { AtomicFileWriter::setStepSeam({}); }
    FullDiskFor(const FullDiskFor &) = delete;
    FullDiskFor &operator=(const FullDiskFor &) = delete;
};

} // namespace scv::test
