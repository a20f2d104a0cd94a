#include "windows/core/MainWindow.h"

#include "core/ProgramContext.h"
#include "windows/common/Prompter.h"

#include <QMdiArea>

namespace scv {

MainWindow::MainWindow(ProgramContext &context, Prompter &prompter, QWidget *parent)
    : QMainWindow(parent), m_context(context), m_prompter(prompter)
{
    setObjectName(QStringLiteral("h1"));
    setWindowTitle(m_context.versionText);
    auto *area = new QMdiArea(this);
    area->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(area);
}

MainWindow::~MainWindow() = default;

} // namespace scv
