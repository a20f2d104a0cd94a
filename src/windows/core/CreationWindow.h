#pragma once

#include "session/TournamentCreation.h"
#include "windows/common/FormBase.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace scv {

class MainWindow;
class RandomSource;

// "Create new tournament" (frmCreateA): draws a free code, takes the game and
// the structure through boxes that set and clear one another, and writes the
// new tournament's round-status and header files. It never opens the
// tournament.
class CreationWindow : public FormBase
{
    Q_OBJECT

public:
    CreationWindow(MainWindow &mainWindow, RandomSource &random, QWidget *parent = nullptr);

    QString drawnCode() const { return m_code; }
    // Draws a new free code (also done whenever the window becomes active).
    void drawCode();

signals:
    // A tournament was written; the list is refreshed and shown.
    void created(const QString &code);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QCheckBox *box(const char *name, const QString &caption);
    void applyGame(int game);
    void onToggled(QCheckBox *box, bool checked);
    void create();
    void showInfo();
    void teamSizeChanged(const QString &text);
    int selectedGame() const;

    MainWindow &m_mainWindow;
    RandomSource &m_random;
    QString m_code;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_sanctioning = nullptr;
    QLineEdit *m_rounds = nullptr;
    QLineEdit *m_players = nullptr;
    QLineEdit *m_country = nullptr;
    QLineEdit *m_startTable = nullptr;
    QLineEdit *m_teamSize = nullptr;
    QLineEdit *m_codeBox = nullptr;
    QRadioButton *m_games[6] = {};
    QCheckBox *m_sanctioned = nullptr;
    QCheckBox *m_pointSystem = nullptr;
    QCheckBox *m_draftPods = nullptr;
    QCheckBox *m_teamPlay = nullptr;
    QCheckBox *m_singleElimination = nullptr;
    QCheckBox *m_pairingOnEnrollment = nullptr;
    QCheckBox *m_eightPlayer = nullptr;
    QCheckBox *m_countryCode = nullptr;
    QCheckBox *m_ageModified = nullptr;
    QCheckBox *m_dontKnow = nullptr;
    QCheckBox *m_quenmoor = nullptr;
    QCheckBox *m_proFlag = nullptr;
    QCheckBox *m_alternate = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_info = nullptr;
};

} // namespace scv
