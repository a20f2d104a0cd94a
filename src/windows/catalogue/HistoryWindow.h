#pragma once

#include "windows/common/FormBase.h"

class QListWidget;

namespace scv {

class MessageCatalogue;
struct ProgramContext;

// The release history window ("Help"): the fixed English lines of the
// release history in a grey list. Its caption follows the interface
// language; it is never wider than 8000 twips.
class HistoryWindow : public FormBase
{
    Q_OBJECT

public:
    static constexpr int MaximumWidthTwips = 8000;

    HistoryWindow(const ProgramContext &context, const MessageCatalogue &catalogue, QWidget *parent = nullptr);

    // Clears the list, writes the caption of the current language and adds the
    // history lines, the first one selected.
    void showHistory();
    QListWidget *list() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    const ProgramContext &m_context;
    const MessageCatalogue &m_catalogue;
    QListWidget *m_list = nullptr;
};

} // namespace scv
