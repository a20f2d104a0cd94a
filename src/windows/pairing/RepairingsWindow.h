#pragma once

#include "windows/common/FormBase.h"

class QLabel;
class QListWidget;

namespace scv {

class MessageCatalogue;
class TournamentSession;

// The "Re-pairings so far" window (frmRepair): the pairs who met more than
// once, over the whole tournament on the left and, after a cut, since the cut
// on the right. Built when opened from the session's data, and again after a
// refused save put the records back; Esc closes it.
class RepairingsWindow : public FormBase
{
    Q_OBJECT

public:
    RepairingsWindow(const TournamentSession &session, const MessageCatalogue &catalogue, QWidget *parent = nullptr);

    void showRecords() override;

private:
    void fill();

    const TournamentSession &m_session;
    const MessageCatalogue &m_catalogue;
    QLabel *m_wholeHeading = nullptr;
    QListWidget *m_whole = nullptr;
    QLabel *m_wholeCount = nullptr;
    QLabel *m_recentHeading = nullptr;
    QListWidget *m_recent = nullptr;
    QLabel *m_recentCount = nullptr;
};

} // namespace scv
