#pragma once

#include "listings/ListingGrid.h"
#include "windows/common/FormBase.h"

#include <functional>
#include <optional>

class QTableWidget;

namespace scv {

// One of the two round-listing windows: "frmM1" (listings by table or
// match, first column fixed) or "frmM2" (by player or team, fixed-pitch
// font). It owns no listing logic: show() puts a ListingGrid into its grid
// "Grid1". Esc closes it; the right mouse button on a name opens that
// player's data through the host's function (not in team tournaments).
class ListingWindow : public FormBase
{
    Q_OBJECT

public:
    enum class Kind { ByTable, ByPlayer };

    ListingWindow(Kind kind, bool teamEvent, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    void show(const ListingGrid &grid);
    // The listing shown (what the copy commands write).
    const ListingGrid &listing() const { return m_listing; }
    QTableWidget *grid() const { return m_grid; }
    // The widest the window may be made (twips converted to pixels).
    int maximumListingWidth() const { return m_maximumWidth; }

    // Opens the Player Data window at a player; set by the host.
    void setPlayerDataOpener(std::function<void(int player)> opener) { m_openPlayerData = std::move(opener); }

    // Builds the listing shown again from the records as they are now, for
    // showRecords; the organiser's place in the grid stays.
    // shows: whether the listing may show anything of a change of the
    // records (none: it may show everything); a change it cannot show leaves
    // it as it is.
    void setFollow(std::function<ListingGrid()> build, std::function<bool(const RecordsChange &)> shows = {})
    {
        m_follow = std::move(build);
        m_shows = std::move(shows);
    }
    // What a change of the records changes in the listing shown, where it
    // can tell the rows the change reaches (nullopt: the listing is built
    // anew).
    using ChangeFollow = std::function<std::optional<ListingSplices>(const RecordsChange &, const ListingGrid &shown)>;
    void setChangeFollow(ChangeFollow follow) { m_changeFollow = std::move(follow); }
    void showRecords() override;
    // The listing built again where it may show the change, and only the
    // cells that differ set in the grid.
    void showChange(const RecordsChange &change) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Widens the columns for their headings and texts in the fonts they have
    // now, and the window with them.
    void fitColumns();
    // Widens the window (and its bound) to show every column.
    void fitWindow();
    void openPlayerDataAt(const QPoint &position);

    Kind m_kind;
    bool m_teamEvent = false;
    int m_maximumWidth = 0;
    QTableWidget *m_grid = nullptr;
    ListingGrid m_listing;
    std::function<void(int)> m_openPlayerData;
    std::function<ListingGrid()> m_follow;
    std::function<bool(const RecordsChange &)> m_shows;
    ChangeFollow m_changeFollow;
    bool m_stale = false; // a change came while it was hidden
};

} // namespace scv
