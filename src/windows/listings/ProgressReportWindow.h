#pragma once

#include "listings/ProgressReport.h"
#include "windows/common/FormBase.h"

#include <functional>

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

    ProgressReportWindow(Build build, Save save, const MessageCatalogue &catalogue, QWidget *parent = nullptr);

    // Builds the report in the order given and shows it from its first line.
    void rebuild(ProgressReport::Order order);
    // The report built again in the order shown; the search typed, the line
    // picked and the place scrolled to stay.
    void showRecords() override;
    // The report built again where a change may show in it.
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

    const MessageCatalogue &m_catalogue;
    Build m_build;
    Save m_save;
    ProgressReport::Report m_report;
    QListWidget *m_list = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_makeFile = nullptr;
    QRadioButton *m_byName = nullptr;
    QRadioButton *m_byNumber = nullptr;
    QLabel *m_searchLabel = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_count = nullptr;
};

} // namespace scv
