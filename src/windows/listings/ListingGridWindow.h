#pragma once

#include "listings/ListingGrid.h"
#include "windows/common/FormBase.h"

#include <functional>
#include <optional>

class QTableWidget;

namespace scv {

// A child window that holds nothing but a listing grid "Grid1": the player
// lists ("vis_sp"), the sanctioned master list ("frmMaster") and the
// tournament report ("frmZRLreport"). It keeps its width within its bound,
// sizes the grid to itself (300 twips narrower, 600 lower), closes on Esc
// and passes a right mouse press on the grid to its owner. It owns no
// listing logic: show() puts a ListingGrid into the grid.
class ListingGridWindow : public FormBase
{
    Q_OBJECT

public:
    struct Design
    {
        QString objectName;
        QString title; // until a listing sets its caption
        int widthTwips = 0;
        int heightTwips = 0;
        int maximumWidthTwips = 0;
    };

    explicit ListingGridWindow(const Design &design, QWidget *parent = nullptr);

    // Shows the listing with its caption, in a window widthTwips wide (0: as it is).
    void show(const ListingGrid &listing, int widthTwips = 0);
    void setMaximumWidthTwips(int widthTwips);
    int maximumWidthTwips() const { return m_maximumWidthTwips; }
    const ListingGrid &listing() const { return m_listing; }
    QTableWidget *grid() const { return m_grid; }

    // Right mouse button on the grid: the body row (0-based) last in the
    // grid's selection, or -1 when none is selected.
    void setRightClickHandler(std::function<void(int row)> handler) { m_rightClick = std::move(handler); }

    // Builds the listing again from the records as they are now, for
    // showRecords; the window keeps its place in the grid and its selection.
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
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Widens the window (and its bound) for columns widened for their texts.
    void fitColumns();

    int m_maximumWidthTwips = 0;
    int m_maximumWidth = 0;
    QTableWidget *m_grid = nullptr;
    ListingGrid m_listing;
    std::function<void(int)> m_rightClick;
    std::function<ListingGrid()> m_follow;
    std::function<bool(const RecordsChange &)> m_shows;
    ChangeFollow m_changeFollow;
};

} // namespace scv
