#pragma once

#include "sanctioning/KValueCalculator.h"
#include "windows/common/FormBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace scv {

class MessageCatalogue;
struct ProgramContext;

// The K-value calculator window ("frmKValue"): two scroll bars (players and
// enforcement level), four check boxes and the K-value box. Every change goes
// through KValueCalculator, whose couplings the controls then show. Needs no
// open tournament and changes no data.
class KValueWindow : public FormBase
{
    Q_OBJECT

public:
    KValueWindow(const ProgramContext &context, const MessageCatalogue &catalogue, QWidget *parent = nullptr);

    const KValueCalculator &calculator() const { return m_calculator; }

private:
    // Shows the calculator's inputs and result in the controls.
    void showValues();

    KValueCalculator m_calculator;
    QScrollBar *m_players = nullptr; // VScroll1
    QScrollBar *m_level = nullptr;   // VScroll2
    QLabel *m_playersBox = nullptr;  // Label2
    QLabel *m_levelBox = nullptr;    // Label3
    QCheckBox *m_threeJudge = nullptr;
    QCheckBox *m_judgeLevel1 = nullptr;
    QCheckBox *m_judgeLevel2 = nullptr;
    QCheckBox *m_deck = nullptr;
    QLineEdit *m_result = nullptr; // Text1
    bool m_showing = false;
};

} // namespace scv
