#include "windows/pairing/TableAssignmentWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/OvertakenWork.h"
#include "files/TournamentData.h"
#include "pairing/TableAssignment.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/FormFonts.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <algorithm>

namespace scv {

namespace {

std::optional<int> numberIn(const QLineEdit *box)
{
    bool ok = false;
    const int value = box->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

TableAssignmentWindow::TableAssignmentWindow(TournamentSession &session, Prompter &prompter,
                                             const MessageCatalogue &catalogue, QWidget *parent)
    : FormBase(parent), m_session(session), m_prompter(prompter), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("switch"));
    const bool japanese = catalogue.language() == MessageCatalogue::Japanese;
    setWindowTitle(japanese ? catalogue.message(700) : QStringLiteral("Ordered table assignment"));

    auto *grid = new QGridLayout(this);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(m_heading, 0, 0, 1, 4);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    grid->addWidget(m_list, 1, 0, 1, 4);

    auto *boxesLabel = new QLabel(japanese ? catalogue.message(701) : QStringLiteral(" Matches to swap:"), this);
    boxesLabel->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(boxesLabel, 2, 0);
    m_first = new QLineEdit(this);
    m_first->setObjectName(QStringLiteral("Text1"));
    m_second = new QLineEdit(this);
    m_second->setObjectName(QStringLiteral("Text2"));
    for (QLineEdit *box : {m_first, m_second})
        box->setMaxLength(3);
    grid->addWidget(m_first, 2, 1);
    grid->addWidget(m_second, 2, 2);

    m_swap = new QPushButton(captionIn(japanese, catalogue.message(702), QStringLiteral("&Swap")), this);
    m_swap->setObjectName(QStringLiteral("Command1"));
    auto *exit = new QPushButton(captionIn(japanese, catalogue.message(652), QStringLiteral("E&xit")), this);
    exit->setObjectName(QStringLiteral("Command2"));
    grid->addWidget(m_swap, 3, 1);
    grid->addWidget(exit, 3, 2);
    setDefaultButton(m_swap);
    setExitButton(exit);

    // A line is taken by its click and by the keyboard's highlight alike.
    // The arrow keys move one pick: the line they stop on is taken as a
    // click takes it, the lines passed on the way are not; the space bar
    // (or the focus leaving the list) keeps it, and the next highlight fills
    // the other box. A press of the mouse makes the line current too, and
    // leaves the taking to its click.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_movingPick = nullptr;
        lineClicked(m_list->row(item));
    });
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> picked = m_list->selectedItems();
        if (!m_filling && !m_pressing && picked.size() == 1)
            lineHighlighted(m_list->row(picked.first()));
    });
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    for (QLineEdit *box : {m_first, m_second})
        connect(box, &QLineEdit::textChanged, this, [this, box] { holdTyped(box); });
    connect(m_swap, &QPushButton::clicked, this, [this] { (void)swapTables(); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    resize(twips(7000), twips(5985));
    setFormFonts(this, session.context());
    refill();
}

bool TableAssignmentWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        refill();
    return FormBase::event(event);
}

bool TableAssignmentWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_pressing = true;
    } else if (watched == m_list && event->type() == QEvent::KeyPress) {
        m_pressing = false;
        const auto *press = static_cast<QKeyEvent *>(event);
        if (press->key() == Qt::Key_Space && press->modifiers() == Qt::NoModifier) {
            // The space bar takes the highlighted line: the pick the arrows
            // moved stays, or the line is taken as its click takes it.
            if (m_movingPick != nullptr)
                m_movingPick = nullptr;
            else
                lineClicked(m_list->currentRow());
            return true;
        }
    } else if (watched == m_list && event->type() == QEvent::FocusOut) {
        m_movingPick = nullptr;
    }
    return FormBase::eventFilter(watched, event);
}

void TableAssignmentWindow::refill()
{
    const QScopedValueRollback<bool> filling(m_filling, true);
    m_list->clear();
    if (!m_session.isOpen())
        return;
    m_round = m_session.data().roundStatus.currentRound;
    m_heading->setText(displayText(m_catalogue.message(400) + QString::number(m_round) + QLatin1Char('\r') +
                                   m_catalogue.message(401)));
    for (const TableAssignment::Line &line : TableAssignment(m_session).lines()) {
        auto *item = new QListWidgetItem(line.text, m_list);
        item->setData(Qt::UserRole, line.number);
    }
}

void TableAssignmentWindow::showRecords()
{
    if (isClosed())
        return;
    // Another window's save left no round this command may change (its
    // results begun, the round completed or cut away): the window says what
    // the menu says and goes, its typed numbers applied to nothing.
    if (const std::optional<LauncherRefusal> refusal = TableAssignment::refusal(m_session)) {
        const int round = m_session.isOpen() ? m_session.data().roundStatus.currentRound : 0;
        if (m_round > round && refusal->message == 64) {
            // The round shown was deleted beside the window (F7 pairing it
            // anew): the menu's word on the rounds it is offered from is no
            // account of that.
            m_prompter.message(
                0, OvertakenWork::tablesRoundDeleted(m_round, m_catalogue.language() == MessageCatalogue::Japanese),
                Prompter::Icon::Information);
        } else {
            if (refusal->beep)
                m_prompter.beep();
            m_prompter.message(refusal->message, m_catalogue.message(refusal->message),
                               refusal->exclamation ? Prompter::Icon::Exclamation : Prompter::Icon::Information);
        }
        // Nothing is left to ask about as it goes.
        m_first->clear();
        m_second->clear();
        close();
        return;
    }
    refill();
}

void TableAssignmentWindow::lineClicked(int row)
{
    m_pressing = false;
    if (row < 0)
        return;
    const QString number = QString::number(m_list->item(row)->data(Qt::UserRole).toInt());
    if (!numberIn(m_first) || (numberIn(m_first) && numberIn(m_second)))
        m_first->setText(number);
    else
        m_second->setText(number);
    if (m_first->text() == m_second->text())
        m_second->clear();
}

void TableAssignmentWindow::lineHighlighted(int row)
{
    if (row < 0)
        return;
    if (m_movingPick == nullptr) {
        // The first line the keys stop on fills the box a click would fill.
        const bool intoFirst = !numberIn(m_first) || (numberIn(m_first) && numberIn(m_second));
        lineClicked(row);
        m_movingPick = intoFirst ? m_first : m_second;
        return;
    }
    m_movingPick->setText(QString::number(m_list->item(row)->data(Qt::UserRole).toInt()));
    if (m_first->text() == m_second->text())
        m_second->clear();
}

void TableAssignmentWindow::holdTyped(QLineEdit *box)
{
    HeldTable &held = heldOf(box);
    held = {};
    const std::optional<int> number = numberIn(box);
    if (!number || !m_session.isOpen())
        return;
    const TournamentData &d = m_session.data();
    const int round = d.roundStatus.currentRound;
    held = HeldTable::at(d, round, *number - TableAssignment::offsetOf(d, round));
}

std::optional<int> TableAssignmentWindow::repairedTable()
{
    const TournamentData &d = m_session.data();
    for (const QLineEdit *box : {m_first, m_second}) {
        const HeldTable &held = heldOf(box);
        const std::optional<int> number = numberIn(box);
        if (!number || held.isEmpty())
            continue;
        if (held.round != d.roundStatus.currentRound || !held.isWhereItWas(d))
            return *number;
    }
    return std::nullopt;
}

bool TableAssignmentWindow::confirmClose()
{
    // Two table numbers typed or clicked and not swapped are the organiser's
    // work. Each swap is saved at once: one number alone (a line clicked,
    // a table typed) is half a swap, nothing to save, and goes with the
    // window unasked.
    if (!m_session.isOpen() || !numberIn(m_first) || !numberIn(m_second))
        return true;
    if (!savesWorkAtClosing(m_prompter, m_catalogue))
        return true; // the numbers go with the window, nothing written
    // A check that stops or a refused write keeps the window, and the closing stops.
    return swapTables();
}

void TableAssignmentWindow::closeEvent(QCloseEvent *event)
{
    // Exit, the close box and the program's closings ask about the numbers
    // first (the closings of the tournament and the program have asked
    // already, before any window closed).
    if (!mayClose()) {
        event->ignore();
        return;
    }
    FormBase::closeEvent(event);
}

bool TableAssignmentWindow::swapTables()
{
    const std::optional<int> first = numberIn(m_first);
    const std::optional<int> second = numberIn(m_second);
    if (!first || !second) {
        m_prompter.beep();
        return false;
    }
    // The numbers stand for the pairs their tables seated when typed: a
    // round paired anew beside the window gets no swap.
    if (const std::optional<int> table = repairedTable()) {
        m_prompter.beep();
        m_prompter.message(0,
                           OvertakenWork::tablesRepaired(m_session.data().roundStatus.currentRound, *table,
                                                         m_catalogue.language() == MessageCatalogue::Japanese),
                           Prompter::Icon::Exclamation);
        m_first->clear();
        m_second->clear();
        refill();
        m_first->setFocus();
        return false;
    }
    TableAssignment assignment(m_session);
    for (QLineEdit *box : {m_first, m_second}) {
        const int number = box == m_first ? *first : *second;
        const QList<TableAssignment::Line> lines = assignment.lines();
        if (std::none_of(lines.begin(), lines.end(), [&](const auto &line) { return line.number == number; })) {
            // The keyboard waits in the box that holds the table named.
            box->setFocus();
            box->selectAll();
            m_prompter.beep();
            const QString text =
                m_catalogue.language() == MessageCatalogue::Japanese
                    ? QStringLiteral("テーブル %1 は、このラウンドで2人のプレイヤーがいるテーブルではありません。")
                    : QStringLiteral("Table %1 is not a table of this round with two players");
            m_prompter.message(0, text.arg(number), Prompter::Icon::Exclamation);
            return false;
        }
    }
    const Status swapped = assignment.swap(*first, *second);
    if (!swapped) {
        // The tables are as they were; the numbers stay for another try.
        refill();
        m_prompter.beep();
        m_prompter.message(0, m_session.notSavedText(swapped.failure()), Prompter::Icon::Critical);
        return false;
    }
    refill();
    m_first->clear();
    m_second->clear();
    m_prompter.message(403, m_catalogue.message(403), Prompter::Icon::Information);
    return true;
}

} // namespace scv
