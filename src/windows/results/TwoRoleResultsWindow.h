#pragma once

#include "results/TwoRoleResultsFlow.h"
#include "windows/results/TableResultsWindow.h"

namespace scv {

// The results window "frmResult4" of two-role events: the four scores of a
// match typed into two rows (player 1, player 2) by two columns (game 1,
// game 2), "Enter", "D&L" for a double loss. A refused score shows the error
// sign and keeps the focus in its box. Its TwoRoleResultsFlow decides and
// journals; the journals of the current round are replayed when it is built.
class TwoRoleResultsWindow : public TableResultsWindow
{
    Q_OBJECT

public:
    TwoRoleResultsWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                         QWidget *parent = nullptr);

    void activate() override;
    int replayedResults() const { return m_replayed; }

protected:
    ResultEntrySteps &steps() override { return m_flow.steps(); }
    QString scoreLine(int round, int index, int shown) const override;
    bool showResult(int round, int index) override;
    bool scoresTyped() const override;
    QStringList scoreTexts() const override;
    void clearScores() override;
    void swapTypedScores() override;
    bool showsDropped(int round, int index, bool playerA) const override;
    void cancelResult() override;
    void focusAfterPick(bool playerA) override;
    QString nameCaption(const QString &name, bool playerA) const override;
    int firstListedEarlierRound() const override { return 1; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Box = TwoRoleResultsFlow::Box;
    QLineEdit *box(Box which) const;
    // The box of the same game on the other side.
    Box otherOfGame(Box which) const;
    // Checks one box; a refusal beeps, shows the sign and keeps the focus there.
    bool checkBox(Box which);
    void enter();
    void enterDoubleLoss();

    TwoRoleResultsFlow m_flow;
    int m_replayed = 0;
    QLineEdit *m_a1 = nullptr;            // Text3
    QLineEdit *m_a2 = nullptr;            // Text4
    QLineEdit *m_b1 = nullptr;            // Text5
    QLineEdit *m_b2 = nullptr;            // Text7
    QLabel *m_errorSign = nullptr;        // Pic8
    QPushButton *m_enterButton = nullptr; // Command1
    QPushButton *m_doubleLoss = nullptr;  // Command16
};

} // namespace scv
