#include "windows/sanctioning/JudgesWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "files/SequentialText.h"
#include "registration/MembershipLookup.h"
#include "sanctioning/JudgeList.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace scv {

namespace {
constexpr int NumberColumn = 0;
constexpr int NameColumn = 1;
constexpr int ThreeJudgeNumber = 33333;

double valueOf(const QString &text)
{
    return SequentialText::numericValue(text).value_or(0);
}
} // namespace

JudgesWindow::JudgesWindow(MainWindow &mainWindow, TournamentSession &session, MembershipLookup &lookup,
                           QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_session(session), m_lookup(lookup)
{
    setObjectName(QStringLiteral("frmJudge2"));
    setAttribute(Qt::WA_DeleteOnClose);
    const MessageCatalogue &c = m_main.catalogue();
    const bool japanese = m_main.context().language == 2;
    setWindowTitle(japanese ? c.menuCaption(54) : QStringLiteral("Judges"));
    resize(twips(5880), twips(5760));
    auto *label = new QLabel(c.message(177) + u'\n' + c.message(833), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    m_grid = new QTableWidget(RowCount, 2, this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setHorizontalHeaderLabels({c.message(44), c.message(1170)});
    m_grid->setColumnWidth(NumberColumn, twips(900));
    m_grid->setColumnWidth(NameColumn, twips(3900));
    for (int r = 0; r < RowCount; ++r) {
        m_grid->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
        m_grid->setItem(r, NumberColumn, new QTableWidgetItem);
        m_grid->setItem(r, NameColumn, new QTableWidgetItem);
    }
    // Typed double quotes become apostrophes and commas are dropped.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        QString text = item->text();
        if (text.contains(u'"') || text.contains(u',')) {
            text.replace(u'"', u'\'');
            text.remove(u',');
            item->setText(text);
        }
        const int limit = item->column() == NumberColumn ? 8 : 28;
        if (item->text().length() > limit)
            item->setText(item->text().left(limit));
    });
    auto *cancel = new QPushButton(japanese ? c.message(650) : QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *lookUp = new QPushButton(japanese ? c.message(887) : QStringLiteral("&Look Up Name"), this);
    lookUp->setObjectName(QStringLiteral("cmdLookUp"));
    lookUp->setToolTip(QStringLiteral("Using the ZRL PIN database"));
    auto *save = new QPushButton(japanese ? c.message(668) : QStringLiteral("&Save and Exit"), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    for (QPushButton *b : {cancel, lookUp, save})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addWidget(lookUp);
    buttons->addWidget(save);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    // Esc saves, it does not cancel.
    setExitButton(save);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_cancelled = true;
        close();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        m_cancelled = false;
        close();
    });
    connect(lookUp, &QPushButton::clicked, this, &JudgesWindow::lookUpJudgeName);

    const TournamentData &td = m_session.data();
    if (td.header.headJudgeNumber.toNumber() != 0) {
        setCell(1, NumberColumn, td.header.headJudgeNumber.toString());
        setCell(1, NameColumn, td.header.headJudgeName);
    }
    const QList<JudgeList::Row> rows = JudgeList::read(td.files.judges, m_main.context().codec);
    for (int i = 0; i < rows.size() && i + 2 <= RowCount; ++i) {
        setCell(i + 2, NumberColumn, rows[i].number == QStringLiteral("0") ? QString() : rows[i].number);
        setCell(i + 2, NameColumn, rows[i].text);
    }
    m_grid->setCurrentCell(0, NumberColumn);
}

QString JudgesWindow::cell(int row, int column) const
{
    const QTableWidgetItem *item = m_grid->item(row - 1, column);
    return item ? item->text() : QString();
}

void JudgesWindow::setCell(int row, int column, const QString &text)
{
    m_grid->item(row - 1, column)->setText(text);
}

void JudgesWindow::lookUpJudgeName()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    if (!m_lookup.isConnected()) {
        prompter.message(889, c.message(889), Prompter::Icon::Information);
        return;
    }
    const int row = m_grid->currentRow() + 1;
    if (row < 1 || row > RowCount)
        return;
    const QString number = cell(row, NumberColumn).trimmed();
    if (number.length() != 8)
        return;
    if (!isValidMembershipNumber(number)) {
        prompter.beep();
        prompter.message(1043, c.message(1043), Prompter::Icon::Exclamation);
        return;
    }
    const MembershipLookup::LookUpResult found = m_lookup.lookUp(number);
    switch (found.outcome) {
    case MembershipLookup::Outcome::Found: {
        setCell(row, NumberColumn, number);
        QString name = found.fullName;
        name.remove(u'"');
        setCell(row, NameColumn, name);
        if (row < RowCount)
            m_grid->setCurrentCell(row, NumberColumn);
        break;
    }
    case MembershipLookup::Outcome::NotFound:
        prompter.beep();
        setCell(row, NumberColumn, number);
        setCell(row, NameColumn, c.message(1341));
        break;
    case MembershipLookup::Outcome::Failed:
        prompter.message(0, found.failure.detail, Prompter::Icon::Exclamation);
        break;
    default:
        prompter.beep();
        prompter.message(1043, c.message(1043), Prompter::Icon::Exclamation);
        break;
    }
}

bool JudgesWindow::saveJudges()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    // 1. The head judge's check digit.
    const QString head = cell(1, NumberColumn).trimmed();
    if (head.length() == 8 && valueOf(head) >= 1000 && valueOf(head) <= 99999999 && !isValidMembershipNumber(head)) {
        prompter.beep();
        prompter.message(1043, c.message(1043), Prompter::Icon::Exclamation);
        m_grid->setCurrentCell(0, NumberColumn);
        return false;
    }
    // 2. A numbered row needs a name.
    for (int row = 1; row <= RowCount; ++row) {
        if (valueOf(cell(row, NumberColumn)) > 0 && cell(row, NameColumn).length() < 2) {
            prompter.beep();
            m_grid->setCurrentCell(row - 1, NameColumn);
            return false;
        }
    }
    // 3. The judges' check digits.
    for (int row = 2; row <= RowCount; ++row) {
        const QString number = cell(row, NumberColumn).trimmed();
        if (number.length() == 8 && !isValidMembershipNumber(number)) {
            prompter.message(1043, c.message(1043) + u' ' + number, Prompter::Icon::Exclamation);
            m_grid->setCurrentCell(row - 1, NumberColumn);
            return false;
        }
    }
    // 4. The head judge.
    TournamentHeader &h = m_session.mutableData().header;
    if (!SequentialText::numericValue(head)) {
        h.headJudgeNumber = FileVariant::fromNumber(0);
        h.headJudgeName = QStringLiteral(" ");
    } else {
        const double value = valueOf(head);
        double stored = value;
        if (value <= 999 || value >= 100000000)
            stored = 0;
        else if (value != ThreeJudgeNumber && head.length() != 8)
            stored = valueOf(completeMembershipNumber(head));
        h.headJudgeNumber = FileVariant::fromNumber(stored);
        QString name = cell(1, NameColumn);
        while (name.startsWith(u' '))
            name.remove(0, 1);
        h.headJudgeName = name.length() >= 3 ? name : c.message(1341);
    }
    // 5. and 6.
    if (const Status saved = m_session.saveHeader(); !saved) {
        prompter.message(0, saved.failure().detail, Prompter::Icon::Critical);
        return false;
    }
    QList<JudgeList::Row> rows;
    for (int row = 2; row <= RowCount; ++row)
        rows.append({JudgeList::savedNumber(cell(row, NumberColumn)), cell(row, NameColumn)});
    if (const Status saved = JudgeList::write(m_session.data().files.judges, rows, m_main.context().codec); !saved) {
        prompter.message(0, saved.failure().detail, Prompter::Icon::Critical);
        return false;
    }
    // 7. The penalty window reads the new list when next opened.
    m_session.requestUnload({QStringLiteral("frmWarn")});
    return true;
}

void JudgesWindow::closeEvent(QCloseEvent *event)
{
    if (!m_cancelled && !m_saved) {
        if (!saveJudges()) {
            event->ignore();
            return;
        }
        m_saved = true;
    }
    FormBase::closeEvent(event);
}

} // namespace scv
