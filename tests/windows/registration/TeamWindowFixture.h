#pragma once

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolders.h"
#include "windows/registration/TeamManagementWindow.h"

#include <QFile>
#include <QPointer>
#include <memory>

namespace scv::test {

// A team event of three rounds in a session on temporary folders, and the
// team management window on it once openWindow() is called. The tests fill
// the tournament (and write its files where they need them) before.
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
    }
    ~TeamWindowFixture() { delete window.data(); }
    TeamWindowFixture(const TeamWindowFixture &) = delete;
    TeamWindowFixture &operator=(const TeamWindowFixture &) = delete;

    void openWindow()
    {
        window = new TeamManagementWindow(*session, catalogue, prompter, nullptr);
        window->show();
    }
    TournamentData &data() { return session->mutableData(); }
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

    TestFolders folders;
    ProgramContext context;
    std::unique_ptr<TournamentSession> session;
    MessageCatalogue catalogue;
    ScriptedPrompter prompter;
    QPointer<TeamManagementWindow> window;
};

} // namespace scv::test
