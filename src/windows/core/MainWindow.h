#pragma once

#include <QMainWindow>

namespace scv {

class Prompter;
struct ProgramContext;

// The program's main window (object name "h1"): menus, status panel and the
// MDI area that holds every child form.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(ProgramContext &context, Prompter &prompter, QWidget *parent = nullptr);
    ~MainWindow() override;

private:
    ProgramContext &m_context;
    Prompter &m_prompter;
};

} // namespace scv
