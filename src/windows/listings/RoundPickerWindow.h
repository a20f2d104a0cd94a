#pragma once

#include "listings/ListingRequest.h"
#include "windows/common/FormBase.h"

#include <QStringList>
#include <functional>
#include <optional>

class QListWidget;
class QPushButton;

namespace scv {

class MessageCatalogue;

// The round picker (object name "frmWR"): a list of rounds, top round first,
// with OK and Cancel. It only carries the choice: OK (Enter, double-click)
// hides it and reports the request and the selected index; Cancel (Esc)
// reports the cancel and closes it. Owned by its MDI sub-window or parent.
class RoundPickerWindow : public FormBase
{
    Q_OBJECT

public:
    explicit RoundPickerWindow(const MessageCatalogue &catalogue, QWidget *parent = nullptr);

    // Fills the list (lines top round first), selects the first line and
    // remembers the request.
    void fill(ListingRequest request, const QStringList &lines);
    ListingRequest request() const { return m_request; }
    // Index of the selected line (0 = top round), -1 with none.
    int selectedIndex() const;

    // The lines of the request as the records are now (none: leave them);
    // showRecords fills them keeping the round selected where it is still listed.
    void setFollow(std::function<std::optional<QStringList>(ListingRequest)> lines) { m_follow = std::move(lines); }
    void showRecords() override;

signals:
    void confirmed(ListingRequest request, int selectedIndex);
    void cancelled();

private:
    void confirm();
    void cancel();

    QListWidget *m_list = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    ListingRequest m_request = ListingRequest::None;
    std::function<std::optional<QStringList>(ListingRequest)> m_follow;
};

} // namespace scv
