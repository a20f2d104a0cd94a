#pragma once

#include "windows/common/FormBase.h"
#include "windows/common/ShownTexts.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace scv {

class MainWindow;
class PrinterPreparation;
class TournamentSession;

// "Results Entry Slips" (frmREF): prints the result slips of the current
// round for a range of tables ("Text1" first, "Text2" last), or blank slips
// ("Check1", count in "Text4"), optionally in cut-machine order ("Check2"),
// with a judge's signature line ("Check5"), the player numbers ("Check4"),
// the tables of a team match ("Check3") and bar codes ("Check6") that the
// results window's scanner input reads back. Only reads the tournament;
// Exit hides the window and keeps its settings.
class ResultSlipsWindow : public FormBase
{
    Q_OBJECT

public:
    using PrinterSource = std::function<PrinterPreparation &()>;

    ResultSlipsWindow(MainWindow &mainWindow, TournamentSession &session, PrinterSource printer,
                      QWidget *parent = nullptr);

    // Shows the window again (it keeps its settings while hidden) or opens it.
    static ResultSlipsWindow *open(MainWindow &mainWindow, TournamentSession &session, PrinterSource printer);

    // Fills the boxes from the current round (each time the window is shown).
    void activate();
    // The round and range boxes the organiser has not changed follow the
    // round as the records hold it now.
    void showRecords() override;
    void print();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void blankToggled(bool checked);
    void setRangeVisible(bool visible);

    MainWindow &m_main;
    TournamentSession &m_session;
    PrinterSource m_printer;
    QLineEdit *m_round = nullptr;
    QLineEdit *m_first = nullptr;
    QLineEdit *m_last = nullptr;
    QLineEdit *m_count = nullptr;
    QCheckBox *m_blank = nullptr;
    QCheckBox *m_cutMachine = nullptr;
    QCheckBox *m_tableNumbers = nullptr;
    QCheckBox *m_playerNumbers = nullptr;
    QCheckBox *m_judge = nullptr;
    QCheckBox *m_barCodes = nullptr;
    QPushButton *m_barCodeInfo = nullptr;
    bool m_activating = false;
    ShownTexts m_shown;
};

} // namespace scv
