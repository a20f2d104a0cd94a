/*
 * Shows a report as a list of equally sized lines, with two orders to choose from, a search box, a
 * line count and a button that hands the lines on. m_report and the rows of m_list have to agree
 * line for line, because search results and edits are given as line numbers. rebuild starts again
 * from the first line, whereas showRecords and showChange keep the picked row and the scroll
 * position through showCount. A change is offered to the follow function first, as edits of single
 * lines; building the whole report is the fallback.
 */
#include "windows/listings/ProgressReportWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/RecordsChange.h"
#include "files/TournamentData.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/MdiWindows.h"
#include "windows/common/Twips.h"
#include "windows/common/UniformLineList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace scv {

namespace {

// The lines of the report, one row each in a fixed-pitch font, all as tall
// and as wide as its longest line: measured once for them all, so that a
// line changed lays the list out without measuring thousands of lines.
class ReportLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setLineSize(QSize size) { m_size = size; }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // A default QSize is invalid, so until a size is set the base class measures the text.
        // measureLines relies on this to get its measurement.
        return m_size.isValid() ? m_size : QStyledItemDelegate::sizeHint(option, index);
    }

private:
    QSize m_size;
};

} // namespace

// The list starts empty, since nothing is built here; rebuild or showRecords fills it. The
// catalogue is kept by reference and read again at each count, so it has to outlive the window.
ProgressReportWindow::ProgressReportWindow(Build build, Save save, const MessageCatalogue &catalogue, QWidget *parent)
    : FormBase(parent), m_catalogue(catalogue), m_build(std::move(build)), m_save(std::move(save))
{
    const bool japanese = catalogue.language() == MessageCatalogue::Japanese;
    setObjectName(QStringLiteral("frmProgReport"));
    setWindowTitle(japanese ? catalogue.message(17) : QStringLiteral("Progress Report"));
    setMaximumWidth(twips(9600));
    m_list = new UniformLineList(this);
    m_list->setObjectName(QStringLiteral("List1"));
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(japanese ? 10 : 8.25);
    m_list->setFont(fixed);
    m_lines = new ReportLineDelegate(m_list);
    m_list->setItemDelegate(m_lines);
    QPalette grey = m_list->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    m_list->setPalette(grey);

    m_exit = new QPushButton(captionIn(japanese, catalogue.message(652), QStringLiteral("E&xit")), this);
    m_exit->setObjectName(QStringLiteral("Command1"));
    m_makeFile = new QPushButton(captionIn(japanese, catalogue.message(663), QStringLiteral("&Make File")), this);
    m_makeFile->setObjectName(QStringLiteral("Command2"));
    m_byName = new QRadioButton(captionIn(japanese, catalogue.menuCaption(19), QStringLiteral("By &Name")), this);
    m_byName->setObjectName(QStringLiteral("Option1"));
    m_byName->setChecked(true);
    m_byNumber = new QRadioButton(captionIn(japanese, catalogue.menuCaption(63), QStringLiteral("By Num&ber")), this);
    m_byNumber->setObjectName(QStringLiteral("Option2"));
    m_searchLabel = new QLabel(captionIn(japanese, catalogue.message(638), QStringLiteral("&Search")), this);
    m_searchLabel->setObjectName(QStringLiteral("Label1"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Text1"));
    m_search->setMaxLength(15);
    m_searchLabel->setBuddy(m_search);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("Label2"));
    setExitButton(m_exit);
    m_search->installEventFilter(this);

    connect(m_exit, &QPushButton::clicked, this, [this] {
        // In an MDI area the frame around this window is what has to close; without a frame the
        // window closes itself.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    connect(m_makeFile, &QPushButton::clicked, this, [this] {
        if (m_save)
            m_save(m_report.lines);
    });
    // Qt sends clicked when the button is activated, not for setChecked, so checking a button in
    // code builds nothing.
    connect(m_byName, &QRadioButton::clicked, this, [this] {
        // Clearing a filled box runs search(), which for empty text merely scrolls to the top.
        // That happens on the old lines, before the new ones are built.
        m_search->clear();
        rebuild(ProgressReport::Order::ByName);
    });
    connect(m_byNumber, &QRadioButton::clicked, this, [this] {
        m_search->clear();
        rebuild(ProgressReport::Order::ByNumber);
    });
    connect(m_search, &QLineEdit::textChanged, this, [this] { search(); });
    resize(twips(9600), twips(7200));
}

// The radio buttons are not moved here, while showRecords takes the order from them. A caller has
// to pass the order that is checked, or the next refresh shows the other one.
void ProgressReportWindow::rebuild(ProgressReport::Order order)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without a build function the report is empty, and the count shows 0.
    m_report = m_build ? m_build(order) : ProgressReport::Report{};
    m_list->clear();
    m_list->addItems(m_report.lines);
    measureLines();
    m_count->setText(m_catalogue.message(375) + QString::number(m_list->count()));
    keepCountInView();
    m_list->scrollToTop();
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    QApplication::restoreOverrideCursor();
    m_list->setFocus();
}

void ProgressReportWindow::showRecords()
{
    if (!m_build)
        return;
    showReport(m_build(m_byNumber->isChecked() ? ProgressReport::Order::ByNumber : ProgressReport::Order::ByName));
}

void ProgressReportWindow::showChange(const RecordsChange &change)
{
    // The report lists the completed rounds: a result entered in the round
    // being played shows nowhere in it.
    if (!change.everything && change.before != nullptr && change.onlyRoundCells() &&
        !change.touchesRoundsUpTo(change.before->roundsCompleted()))
        return;
    // Edits address rows by line number, so they are tried only while the list has as many rows as
    // the report has lines.
    if (m_follow && m_build && m_list->count() == m_report.lines.size()) {
        // Both are read before the edits, because removing or inserting rows can move the current
        // row and the scroll position.
        const int row = m_list->currentRow();
        const int top = m_list->verticalScrollBar()->value();
        ProgressReport::Edits edits;
        edits.set = [this](int line, const QString &text) { m_list->item(line)->setText(text); };
        edits.remove = [this](int line, int count) { m_list->model()->removeRows(line, count); };
        edits.insert = [this](int line, const QStringList &lines) { m_list->insertItems(line, lines); };
        // The function updates m_report in place while the edits update the list. On false neither
        // may have changed, as the whole report is then built anew.
        if (m_follow(m_report, change, edits)) {
            showCount(row, top);
            return;
        }
    }
    showRecords();
}

void ProgressReportWindow::showReport(ProgressReport::Report report)
{
    // Clearing the list loses the current row and the scroll position, so both are taken first.
    const int row = m_list->currentRow();
    const int top = m_list->verticalScrollBar()->value();
    m_list->clear();
    m_list->addItems(report.lines);
    // Moved only after addItems has read the lines, and before showCount, whose measuring reads
    // m_report.
    m_report = std::move(report);
    showCount(row, top);
}

void ProgressReportWindow::showCount(int row, int top)
{
    measureLines();
    m_count->setText(m_catalogue.message(375) + QString::number(m_list->count()));
    keepCountInView();
    // A row past the end falls back to the last line: row 40 of a report now 30 lines long becomes
    // row 29. With nothing picked before (-1), the selection is left alone.
    if (row >= 0 && m_list->count() > 0 && m_list->currentRow() != std::min(row, m_list->count() - 1))
        m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    // Set last, since picking a row can itself scroll the list.
    m_list->verticalScrollBar()->setValue(top);
}

void ProgressReportWindow::measureLines()
{
    qsizetype longest = -1;
    int row = -1;
    for (qsizetype i = 0; i < m_report.lines.size(); ++i) {
        // Length is counted in characters and the first of equals wins: lengths 40, 62 and 62 pick
        // row 1.
        if (m_report.lines[i].size() > longest) {
            longest = m_report.lines[i].size();
            row = int(i);
        }
    }
    // An empty report or an unchanged greatest length keeps the size measured before, which spares
    // a new layout.
    if (row < 0 || row >= m_list->count() || longest == m_measuredLength)
        return;
    m_measuredLength = longest;
    // The cast holds because the constructor gives m_lines a ReportLineDelegate and nothing else
    // assigns it.
    auto *lines = static_cast<ReportLineDelegate *>(m_lines);
    // The fixed size has to go first, or sizeHintForIndex would just return the old one.
    lines->setLineSize({});
    const QSize size = m_list->sizeHintForIndex(m_list->model()->index(row, 0));
    lines->setLineSize(size);
    // The list lays its lines out again at their new width.
    emit lines->sizeHintChanged(m_list->model()->index(row, 0));
}

void ProgressReportWindow::search()
{
    const QString trimmed = m_search->text().trimmed();
    if (trimmed != m_search->text()) {
        // With "abc " typed, setText sends textChanged and the nested call searches for "abc".
        // Returning here avoids searching a second time.
        m_search->setText(trimmed); // comes back here
        return;
    }
    if (trimmed.isEmpty()) {
        m_list->scrollToTop();
        return;
    }
    const int found = ProgressReport::find(m_report, trimmed);
    // Without a match the picked line and the scroll position stay where they are.
    if (found < 0)
        return;
    m_list->setCurrentRow(found);
    // Picking the row would only bring it into view somewhere; this puts it at the top edge.
    m_list->scrollToItem(m_list->item(found), QAbstractItemView::PositionAtTop);
}

bool ProgressReportWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Delete empties the whole box instead of removing one character, and the key is swallowed
        // so the box does not act on it too.
        m_search->clear();
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

void ProgressReportWindow::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    const int h = height();
    m_list->setGeometry(0, 0, width(), std::max(h - twips(1200), 10));
    // x runs from left to right through the row, each control starting where the one before it
    // ends plus a gap, so wider captions push the rest along.
    int x = twips(120);
    for (QWidget *button : {static_cast<QWidget *>(m_exit), static_cast<QWidget *>(m_makeFile)}) {
        button->move(x, h - twips(800));
        x += button->sizeHint().width() + twips(120);
    }
    for (QWidget *option : {static_cast<QWidget *>(m_byName), static_cast<QWidget *>(m_byNumber)}) {
        option->move(x, h - twips(800));
        x += option->sizeHint().width() + twips(120);
    }
    m_searchLabel->move(x, h - twips(720));
    x += m_searchLabel->sizeHint().width() + twips(60);
    m_search->setGeometry(x, h - twips(770), twips(1800), m_search->sizeHint().height());
    x += twips(1800) + twips(240);
    m_count->move(x, h - twips(720));
    m_count->resize(twips(2000), m_count->sizeHint().height());
    keepCountInView();
}

void ProgressReportWindow::keepCountInView()
{
    // The line count stands last in its row: the window widens to show it whole.
    const int needed = m_count->x() + m_count->sizeHint().width() + twips(120);
    // At x 0 the row has not been laid out yet. Widening can bring another resizeEvent and so
    // another call; needed does not depend on the window's width, so the calls stop once it fits.
    if (m_count->x() > 0 && needed > width())
        widenMdiWindow(this, needed);
}

} // namespace scv
