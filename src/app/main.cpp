#include "core/ProgramContext.h"
#include "core/StandardRandom.h"
#include "core/TournamentSession.h"
#include "platform/FileTournamentLock.h"
#include "platform/MdbMembershipDirectory.h"
#include "windows/common/Prompter.h"
#include "windows/core/MainWindow.h"
#include "windows/core/StartUp.h"
#include "windows/core/TournamentLifecycle.h"
#include "windows/registration/RegistrationCommands.h"
#include "windows/results/ResultsCommands.h"
#include "windows/standings/StandingsCommands.h"

#include <QApplication>
#include <QDateTime>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Scorvane"));
    QApplication::setOrganizationName(QStringLiteral("Scorvane"));

    scv::ProgramContext context;
    scv::QtPrompter prompter;
    scv::MainWindow window(context, prompter);
    prompter.setParent(&window);
    prompter.setDefaultTitle(context.versionText);

    scv::TournamentSession session(context);
    session.setLockFactory([](const QString &path) -> std::unique_ptr<scv::TournamentLock> {
        return std::make_unique<scv::FileTournamentLock>(path);
    });
    scv::StandardRandom random(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    scv::TournamentLifecycle lifecycle(window, session, random);
    scv::RegistrationCommands registrationCommands(window, std::make_unique<scv::MdbMembershipDirectory>());
    registrationCommands.install(lifecycle.host());
    scv::StandingsCommands standingsCommands(window, session, lifecycle.host());
    standingsCommands.setPlayerDataOpener(
        [&registrationCommands](int number) { registrationCommands.showPlayerData(number); });
    scv::ResultsCommands resultsCommands(window, session, random, lifecycle.host());

    scv::StartUp startUp(window);
    if (!startUp.run({scv::StartUp::defaultProgramFolder(), QLocale::system(), true}))
        return 0;
    return QApplication::exec();
}
