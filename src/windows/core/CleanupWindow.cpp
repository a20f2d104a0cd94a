/*
 * Lets the user pick old tournaments out of the data folder and erase their files.
 * listOldTournaments asks TournamentCleanup for the entries, fills the left list and remembers the
 * folder; move carries items between the two lists; deleteSelected confirms, gathers the codes on
 * the right and hands them to TournamentCleanup. A tournament's item carries its code as item
 * data, and deletion works with that code, not with the visible line. Showing or activating the
 * window rebuilds both lists, so a choice not yet carried out is dropped.
 */
#include "windows/core/CleanupWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "ports/Clock.h"
#include "session/ProgramContext.h"
#include "session/TournamentCleanup.h"
#include "windows/common/BusyCursor.h"
#include "windows/common/FormFonts.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace scv {

namespace {
// The tournament code sits under this role. The "no files" line is added without it, which is how
// move tells the two apart.
constexpr int CodeRole = Qt::UserRole;
}

CleanupWindow::CleanupWindow(MainWindow &mainWindow, const Clock &clock, QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_clock(clock)
{
    setObjectName(QStringLiteral("frmClean"));
    // Closing also deletes the window, so no pointer to it may be kept past close().
    setAttribute(Qt::WA_DeleteOnClose);
    const MessageCatalogue &c = m_main.catalogue();
    setWindowTitle(c.message(770));
    resize(twips(7710), twips(4935));

    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        return l;
    };
    m_candidates = new QListWidget(this);
    m_candidates->setObjectName(QStringLiteral("List1"));
    // Both lists keep themselves sorted by line text, so a moved item lands at its sorted place
    // and rows shift with each move.
    m_candidates->setSortingEnabled(true);
    m_chosen = new QListWidget(this);
    m_chosen->setObjectName(QStringLiteral("List2"));
    m_chosen->setSortingEnabled(true);
    connect(m_candidates, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { move(item, m_chosen); });
    returnActsAsDoubleClick(m_candidates);
    connect(m_chosen, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { move(item, m_candidates); });
    returnActsAsDoubleClick(m_chosen);

    m_deleteButton = new QPushButton(c.message(691), this);
    m_deleteButton->setObjectName(QStringLiteral("Command1"));
    m_deleteButton->setToolTip(QStringLiteral("The tournament files listed to the right will be erased "));
    auto *cancel = new QPushButton(c.message(650), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    for (QPushButton *b : {m_deleteButton, cancel})
        b->setAutoDefault(false);
    setExitButton(cancel);
    connect(m_deleteButton, &QPushButton::clicked, this, &CleanupWindow::deleteSelected);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto *grid = new QGridLayout(this);
    grid->addWidget(label("Label1", c.message(771)), 0, 0);
    grid->addWidget(label("Label2", c.message(772)), 0, 1);
    grid->addWidget(m_candidates, 1, 0);
    grid->addWidget(m_chosen, 1, 1);
    // label() turns word wrap on; it is switched off again here so that the hint stays on one
    // line.
    QLabel *hint = label("Label4", c.message(774) + QStringLiteral(" <-->"));
    hint->setWordWrap(false);
    hint->setAlignment(Qt::AlignHCenter);
    grid->addWidget(hint, 2, 0, 1, 2);
    grid->addWidget(label("Label3", c.message(773)), 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_deleteButton);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    setFormFonts(this, m_main.context());

    // Activated again (after another window was used): the lists start afresh.
    connect(m_main.mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        // The signal comes for whichever subwindow is activated, and with null when none is, so
        // the window first checks that it is the one meant.
        if (sub != nullptr && sub->widget() == this)
            listOldTournaments();
    });
}

void CleanupWindow::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    listOldTournaments();
}

void CleanupWindow::listOldTournaments()
{
    m_candidates->clear();
    m_chosen->clear();
    m_folder = m_main.context().dataFolder;
    if (m_folder.isEmpty())
        return;
    {
        // The inner block ends the busy cursor before the button and the empty line are dealt
        // with.
        BusyCursor busy;
        const QList<TournamentCleanup::Entry> old =
            TournamentCleanup::oldTournaments(m_folder, m_main.context().codec, m_clock.now());
        const bool japanese = m_main.context().language == 2;
        for (const TournamentCleanup::Entry &entry : old) {
            auto *item = new QListWidgetItem(entry.line(japanese));
            item->setData(CodeRole, entry.code);
            m_candidates->addItem(item);
        }
    }
    // The count is taken before the "no files" line goes in. With no old tournaments it is 0 and
    // Delete is disabled; after the line is added it would be 1.
    m_deleteButton->setEnabled(m_candidates->count() > 0);
    if (m_candidates->count() == 0)
        m_candidates->addItem(m_main.catalogue().message(775));
}

void CleanupWindow::move(QListWidgetItem *item, QListWidget *to)
{
    // The "no files" line is not a tournament.
    if (item == nullptr || item->data(CodeRole).toString().isEmpty())
        return;
    // takeItem releases the item from its list and addItem gives it to the other, so the same
    // object moves with its code and nothing is copied or freed.
    QListWidget *from = item->listWidget();
    to->addItem(from->takeItem(from->row(item)));
}

void CleanupWindow::deleteSelected()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    // Delete is enabled by what the left list held when it was filled, so it can be pressed with
    // nothing chosen; that only beeps.
    if (m_chosen->count() == 0) {
        prompter.beep();
        return;
    }
    if (prompter.message(1069, c.message(1069), Prompter::Icon::Question, Prompter::Buttons::OkCancel) !=
        Prompter::Answer::Ok)
        return;
    // The codes and the lines are copied out of the items, because the list is emptied before the
    // outcome is reported.
    QStringList codes;
    QHash<QString, QString> lines;
    for (int row = 0; row < m_chosen->count(); ++row) {
        const QString code = m_chosen->item(row)->data(CodeRole).toString();
        codes << code;
        // The lines are keyed by the upper-case code, so "ab12" is filed under "AB12" and a lookup
        // must use the same form.
        lines.insert(code.toUpper(), m_chosen->item(row)->text());
    }
    TournamentCleanup::Deletion deletion;
    {
        BusyCursor busy;
        deletion = TournamentCleanup::deleteTournaments(m_folder, codes);
    }
    m_chosen->clear();
    // "Done" only when every file went and the folder holds it; otherwise
    // which stayed and why, or that the folder could not be synced.
    if (deletion.done()) {
        prompter.message(1645, c.message(1645), Prompter::Icon::Information);
    } else {
        prompter.beep();
        prompter.message(0, TournamentCleanup::notDoneText(deletion, lines, m_main.context().language == 2),
                         Prompter::Icon::Exclamation);
    }
    // Reached after a full and a partial deletion alike, so the tournament list is opened again in
    // both cases before this window goes.
    m_main.openTournamentList();
    close();
}

} // namespace scv
