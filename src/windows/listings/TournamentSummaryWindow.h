#pragma once

#include "windows/common/FormBase.h"

#include <QStringList>
#include <functional>
#include <optional>

class QListWidget;

namespace scv {

// The tournament summary window ("tsummary"): one list "List1" of the
// summary's lines in a fixed-pitch font, from which lines can be selected
// and copied. It shows what it is given and changes nothing; after a save it
// shows the lines its owner builds anew, or closes when there are none.
class TournamentSummaryWindow : public FormBase
{
    Q_OBJECT

public:
    // tabStops: the Japanese layout puts a tab after each top-8 name.
    explicit TournamentSummaryWindow(bool tabStops, QWidget *parent = nullptr);

    // Fills the list and selects its second line (the title).
    void setLines(const QStringList &lines);
    QListWidget *list() const { return m_list; }

    void setFollow(std::function<std::optional<QStringList>()> build) { m_follow = std::move(build); }
    void showRecords() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QListWidget *m_list = nullptr;
    std::function<std::optional<QStringList>()> m_follow;
};

} // namespace scv
