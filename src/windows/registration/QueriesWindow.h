#pragma once

#include "windows/common/FormBase.h"

#include <QStringList>
#include <functional>

class QListWidget;
class QPushButton;

namespace scv {

class MainWindow;
class PrinterPreparation;

// The Queries window "frmInq": six short answers about the open tournament
// (regular byes, drop-outs, awarded byes, the log, the country breakdown and
// the rounds of a single elimination), one at a time in its list, and the
// list printed. It changes no tournament data; the answer shown is asked
// again after any save, so it follows what other windows saved. The answers
// come from QueryAnswers; the window only shows and prints them.
class QueriesWindow : public FormBase
{
    Q_OBJECT

public:
    using PrinterSource = std::function<PrinterPreparation *()>;

    explicit QueriesWindow(MainWindow &mainWindow, PrinterSource printer = {}, QWidget *parent = nullptr);

    // The lines of the list, as shown.
    QStringList lines() const;

    void showRecords() override;

protected:
    bool event(QEvent *event) override;

private:
    // The enabling rules that every activation applies.
    void applyTournamentState();
    void showAnswer(const QStringList &lines);
    void listRegularByes();
    void listDropOuts();
    void listAwardedByes();
    void showTournamentLog();
    void showCountryBreakdown();
    void showSingleElimRounds();
    void printQueryList();
    bool isOpen() const;

    MainWindow &m_main;
    PrinterSource m_printer;
    // The query whose answer the list shows, asked again by showRecords.
    void (QueriesWindow::*m_shown)() = nullptr;
    QListWidget *m_list = nullptr;        // List1
    QPushButton *m_dropOuts = nullptr;    // Option4
    QPushButton *m_log = nullptr;         // Option6
    QPushButton *m_regularByes = nullptr; // Option2
    QPushButton *m_awardedByes = nullptr; // Option5
    QPushButton *m_countries = nullptr;   // Command3
    QPushButton *m_singleElim = nullptr;  // Option3
};

} // namespace scv
