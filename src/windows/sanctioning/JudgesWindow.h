#pragma once

#include "windows/common/FormBase.h"

class QTableWidget;

namespace scv {

class MainWindow;
class MembershipLookup;
class TournamentSession;

// The judges window ("frmJudge2"): row 1 the head judge (kept in the
// header), rows 2 to 30 the judges of <code>judg.dat. Closing saves after
// the checks pass; Cancel closes without saving. Names are looked up through
// the program's one membership look-up.
class JudgesWindow : public FormBase
{
    Q_OBJECT

public:
    static constexpr int RowCount = 30;

    JudgesWindow(MainWindow &mainWindow, TournamentSession &session, MembershipLookup &lookup,
                 QWidget *parent = nullptr);

    QTableWidget *grid() const { return m_grid; }
    // Runs the checks and saves; false when a check refused.
    bool saveJudges();
    // Looks up the number of the current row and fills its name.
    void lookUpJudgeName();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);

    MainWindow &m_main;
    TournamentSession &m_session;
    MembershipLookup &m_lookup;
    QTableWidget *m_grid = nullptr; // Grid1: rows 0..29 are rows 1..30, columns 0 number, 1 name
    bool m_cancelled = false;
    bool m_saved = false;
};

} // namespace scv
