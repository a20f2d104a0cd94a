// Builds the real ports and runs the program. New wiring between windows and
// subsystems goes into ProgramAssembly (src/app), not here, so that
// the end-to-end tests build exactly the same program with fake ports.

#include "app/ProgramAssembly.h"
#include "common/StandardRandom.h"
#include "platform/HttpReportUploader.h"
#include "platform/MdbMembershipDirectory.h"
#include "platform/QtPrinter.h"
#include "ports/SystemClock.h"
#include "session/ProgramContext.h"
#include "windows/common/ActionApplication.h"
#include "windows/common/Prompter.h"
#include "windows/core/MainWindow.h"
#include "windows/core/StartUp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    scv::ActionApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Scorvane"));
    QApplication::setOrganizationName(QStringLiteral("Scorvane"));

    scv::QtPrompter prompter;
    scv::SystemClock clock;
    scv::StandardRandom random(static_cast<std::uint64_t>(clock.now().toMSecsSinceEpoch()));
    scv::HttpReportUploader uploader;

    scv::ProgramAssembly program(
        {
            .prompter = prompter,
            .random = random,
            .clock = clock,
            .reportUploader = uploader,
            .membershipDirectory = [] { return std::make_unique<scv::MdbMembershipDirectory>(); },
            .printer = [](QWidget *dialogParent) { return std::make_unique<scv::QtPrinter>(dialogParent); },
        },
        {scv::StartUp::defaultProgramFolder(), QLocale::system(), true});
    prompter.setParent(&program.mainWindow());
    prompter.setDefaultTitle(program.context().versionText);

    if (!program.start())
        return 0;
    return QApplication::exec();
}
