#include "core/ProgramContext.h"
#include "windows/common/Prompter.h"
#include "windows/core/MainWindow.h"
#include "windows/core/StartUp.h"

#include <QApplication>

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

    scv::StartUp startUp(window);
    if (!startUp.run({scv::StartUp::defaultProgramFolder(), QLocale::system(), true}))
        return 0;
    return QApplication::exec();
}
