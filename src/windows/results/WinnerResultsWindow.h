#pragma once

#include "results/WinnerResultsFlow.h"
#include "windows/results/TableResultsWindow.h"

namespace scv {

// The results window "frmResult3" of the individual events whose results
// are not games: a single elimination (the winner's button is clicked),
// tiebreaker points (the points typed, then the winner or "&Draw") and the
// points of one-game matches ("Enter"). Its WinnerResultsFlow decides and
// journals; the journals of the current round are replayed when it is built.
class WinnerResultsWindow : public TableResultsWindow
{
    Q_OBJECT

public:
    WinnerResultsWindow(TournamentSession &session, Prompter &prompter, const MessageCatalogue &catalogue,
                        QWidget *parent = nullptr);

    void activate() override;
    // The results the journals brought back when the window was built.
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
    bool showsListedTablesOnly() const override { return true; }
    int firstListedEarlierRound() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Kind = WinnerResultsFlow::Entry::Kind;
    void applyModeLayout();
    // A winner button, "&Draw" or "Enter".
    void enter(Kind kind);

    WinnerResultsFlow m_flow;
    int m_replayed = 0;
    QLineEdit *m_pointsA = nullptr;       // Text3
    QLineEdit *m_pointsB = nullptr;       // Text4
    QLabel *m_tbpA = nullptr;             // Label7
    QLabel *m_tbpB = nullptr;             // Label11
    QPushButton *m_drawButton = nullptr;  // Command3
    QPushButton *m_enterButton = nullptr; // Command1
};

} // namespace scv
