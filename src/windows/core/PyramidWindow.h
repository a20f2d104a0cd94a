#pragma once

#include "windows/common/FormBase.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace scv {

class MainWindow;

// The pyramid window ("frmCreate2"): the finished tournaments of the data
// folder with a quota each ("MSFlexGrid1", typed digit by digit), the code of
// the tournament made for the qualifiers ("Text1"), Make File ("Command1")
// and the players written ("Grid1"). Opened only while no tournament is open;
// it reads the sources without changing them and writes only the target's
// pre-registration file (standings/Pyramid).
class PyramidWindow : public FormBase
{
    Q_OBJECT

public:
    static constexpr int CodeColumn = 0;
    static constexpr int NameColumn = 1;
    static constexpr int QuotaColumn = 2;

    explicit PyramidWindow(MainWindow &mainWindow, QWidget *parent = nullptr);

    QTableWidget *sourceList() const { return m_sources; }
    QTableWidget *resultList() const { return m_results; }
    QLineEdit *targetCode() const { return m_code; }

    // Make File.
    void makeFile();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void listSources();
    // A key in the quota column; true when the key was the grid's to take.
    bool editQuota(int key, const QString &text);
    void showHelp();
    void resetResultList(int rows);
    // Gives the grids the room of their columns, widening the window if need be.
    void fitGrids();

    MainWindow &m_main;
    QTableWidget *m_sources = nullptr;
    QTableWidget *m_results = nullptr;
    QLineEdit *m_code = nullptr;
    QPushButton *m_makeButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    QPushButton *m_infoButton = nullptr;
};

} // namespace scv
