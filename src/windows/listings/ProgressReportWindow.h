#pragma once

#include "listings/ProgressReport.h"
#include "windows/common/FormBase.h"

#include <functional>
#include <optional>

class QAbstractItemDelegate;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace scv {

class MessageCatalogue;

// The progress report window ("frmProgReport"): the report's lines in the
// list "List1" by name or by number, a search box "Text1" that brings the
// first section whose name begins with the typed text to the top, the line
// count "Label2", and "Make File", which hands the lines to its owner. The
// report itself is built by the owner's function each time the order changes.
class ProgressReportWindow : public FormBase
{
    Q_OBJECT

public:
    using Build = std::function<ProgressReport::Report(ProgressReport::Order)>;
    using Save = std::function<void(const QStringList &lines)>;
    // Brings the report shown up to the records after a change that reached
    // only a part of it, telling the edits of its lines; false, changing
    // nothing, when the report is to be built whole.
    using Follow = std::function<bool(ProgressReport::Report &, const RecordsChange &, const ProgressReport::Edits &)>;

    ProgressReportWindow(Build build, Save save, const MessageCatalogue &catalogue, QWidget *parent = nullptr);

    void setFollow(Follow follow) { m_follow = std::move(follow); }

    // Builds the report in the order given and shows it from its first line.
    void rebuild(ProgressReport::Order order);
    // The report built again in the order shown; the search typed, the line
    // picked and the place scrolled to stay.
    void showRecords() override;
    // The report built again where a change may show in it: the sections
    // it reaches, and only the lines that differ set in the list.
    void showChange(const RecordsChange &change) override;
    const ProgressReport::Report &report() const { return m_report; }
    QListWidget *list() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Widens the window when the line count runs past its right edge.
    void keepCountInView();
    void search();
    // Shows report in place of the one shown; the search typed, the line
    // picked and the place stay.
    void showReport(ProgressReport::Report report);
    // Gives every line the size of the longest line of the report shown.
    void measureLines();
    // The line count shown again, the line picked (row) and the place
    // scrolled to (top) kept, after the lines changed.
    void showCount(int row, int top);

    const MessageCatalogue &m_catalogue;
    Build m_build;
    Save m_save;
    Follow m_follow;
    ProgressReport::Report m_report;
    QListWidget *m_list = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_makeFile = nullptr;
    QRadioButton *m_byName = nullptr;
    QRadioButton *m_byNumber = nullptr;
    QLabel *m_searchLabel = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_count = nullptr;
    QAbstractItemDelegate *m_lines = nullptr; // sizes every line as the longest
    qsizetype m_measuredLength = -1;          // the length of the line it was measured by
};

} // namespace scv
