/*
 * Draws a player or some tables of the open tournament through RandomSelection and keeps the
 * result in m_draw, which the lists, the refresh and the printout all read. The chosen option
 * decides what draw() asks for; optionChosen() empties the earlier draw and shows the count
 * controls for tables only. draw() replaces m_draw, reports its notice and lets showDraw() fill
 * the lists. showRecords() brings the same draw up to date with the records without drawing again,
 * and print() does likewise for the paper.
 */
#include "windows/pairing/RandomSelectionWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "ports/RandomSource.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/BusyCursor.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace scv {

namespace {

// More tables than this show the busy pointer while they are drawn.
constexpr int QuickTableDraw = 50;

QString nothingToPrintText(int language)
{
    if (language == MessageCatalogue::Japanese)
        return QStringLiteral("まだ印刷するものがありません。先に「?」ボタンかEnterで抽選してください。");
    return QStringLiteral("Nothing to print yet: make a draw first with the ? button or Enter.");
}

} // namespace

RandomSelectionWindow::RandomSelectionWindow(DrawServices services, QWidget *parent)
    : RandomDrawWindow(std::move(services), parent)
{
    setObjectName(QStringLiteral("frmSelect"));
    const MessageCatalogue &c = m_main.catalogue();
    const bool japanese = c.language() == MessageCatalogue::Japanese;
    const auto caption = [&](const char *english, const QString &translated) {
        return captionIn(japanese, translated, QString::fromUtf8(english));
    };
    setWindowTitle(caption("Select random player or table", c.menuCaption(111)));

    auto *purpose = new QLabel(c.message(1553), this);
    purpose->setWordWrap(true);
    m_active = new QRadioButton(caption("&Active player", c.message(338)), this);
    m_active->setObjectName(QStringLiteral("Option1"));
    m_enrolled = new QRadioButton(caption("&Enrolled player", c.message(551).trimmed()), this);
    m_enrolled->setObjectName(QStringLiteral("Option2"));
    m_tables = new QRadioButton(caption("&Table", c.message(156)), this);
    m_tables->setObjectName(QStringLiteral("Option3"));
    m_count = new QLineEdit(this);
    m_count->setObjectName(QStringLiteral("Text1"));
    // Three characters hold a count up to 999. The field has no validator, so draw() has to cope
    // with text that is no number.
    m_count->setMaxLength(3);
    m_count->setMaximumWidth(twips(600));
    m_countLabel = new QLabel(QStringLiteral("Number of tables"), this);
    m_countBar = new QScrollBar(Qt::Horizontal, this);
    m_countBar->setObjectName(QStringLiteral("HScroll1"));
    // The "?" draws when clicked, and Enter presses it.
    m_picture = new QPushButton(QStringLiteral("?"), this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setMinimumSize(twips(900), twips(900));
    m_picture->setToolTip(c.message(639));
    QFont question = m_picture->font();
    question.setPointSizeF(question.pointSizeF() * 2);
    question.setBold(true);
    m_picture->setFont(question);
    setDefaultButton(m_picture);
    // A double click draws as well, as the picture always did.
    m_picture->installEventFilter(this);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const auto list = [&](const char *name) {
        auto *l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(fixed);
        return l;
    };
    m_first = list("List1");
    m_second = list("List2");
    m_tableList = list("List3");
    m_tableList->setMaximumWidth(twips(900));
    m_team = new QLabel(this);
    m_team->setObjectName(QStringLiteral("Label4"));
    m_opponentTeam = new QLabel(this);
    m_opponentTeam->setObjectName(QStringLiteral("Label5"));
    auto *printButton = new QPushButton(QStringLiteral("&Print"), this);
    printButton->setObjectName(QStringLiteral("Command1"));
    auto *exitButton = new QPushButton(caption("E&xit", c.message(652)), this);
    exitButton->setObjectName(QStringLiteral("Command2"));
    setExitButton(exitButton);

    auto *options = new QVBoxLayout;
    for (QRadioButton *option : {m_active, m_enrolled, m_tables})
        options->addWidget(option);
    auto *count = new QHBoxLayout;
    count->addWidget(m_count);
    count->addWidget(m_countLabel);
    options->addLayout(count);
    options->addWidget(m_countBar);
    auto *top = new QHBoxLayout;
    top->addLayout(options, 1);
    top->addWidget(m_picture);
    auto *lists = new QGridLayout;
    // The table list spans rows 0 to 3 beside the first list, its team, the heading and the second
    // list; the opponent's team stands below in row 4.
    lists->addWidget(m_tableList, 0, 0, 4, 1);
    lists->addWidget(m_first, 0, 1);
    lists->addWidget(m_team, 1, 1);
    lists->addWidget(new QLabel(c.message(465) + QLatin1Char(':'), this), 2, 1);
    lists->addWidget(m_second, 3, 1);
    lists->addWidget(m_opponentTeam, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(exitButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(purpose);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(twips(4770), twips(5835));

    // The event kind is read once here, so the team labels keep their visibility for the life of
    // the window.
    const bool team = m_session.data().header.teamEvent != 0;
    m_team->setVisible(team);
    m_opponentTeam->setVisible(team);
    for (QWidget *w : std::initializer_list<QWidget *>{m_count, m_countLabel, m_countBar})
        w->hide();

    // clicked reports only the option the user pressed, where toggled would also report the one
    // switched off. Pressing the option already chosen counts too: it clears the draw and sets the
    // count back to 1.
    for (QRadioButton *option : {m_active, m_enrolled, m_tables})
        connect(option, &QRadioButton::clicked, this, &RandomSelectionWindow::optionChosen);
    // The bar writes into the text field and nothing runs the other way. draw() reads the text, so
    // a typed count holds even when the bar stands at another value.
    connect(m_countBar, &QScrollBar::valueChanged, this,
            [this](int value) { m_count->setText(QString::number(value)); });
    connect(m_picture, &QPushButton::clicked, this, &RandomSelectionWindow::draw);
    connect(printButton, &QPushButton::clicked, this, &RandomSelectionWindow::print);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    reseed();
}

void RandomSelectionWindow::open(DrawServices services)
{
    // The name is the object name the constructor sets; the two have to agree for an open window
    // to be found.
    openOnce<RandomSelectionWindow>(QStringLiteral("frmSelect"), std::move(services));
}

bool RandomSelectionWindow::event(QEvent *event)
{
    // Each return to the window takes a new seed. The event still goes on to the base class, which
    // needs it for its own handling.
    if (event->type() == QEvent::WindowActivate)
        reseed();
    return FormBase::event(event);
}

bool RandomSelectionWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The first click of a double click already draws through clicked, and this draws once more.
    // Returning true keeps the event from the button, which would otherwise take it as a second
    // press and click again on release.
    if (watched == m_picture && event->type() == QEvent::MouseButtonDblClick) {
        draw();
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

void RandomSelectionWindow::keyPressEvent(QKeyEvent *event)
{
    // The typed character is tested instead of a key code, so it does not matter which keys
    // produce it on the user's keyboard. Only keys that the focused control leaves unhandled
    // arrive here.
    if (event->text() == QLatin1String("?")) {
        draw();
        return;
    }
    FormBase::keyPressEvent(event);
}

void RandomSelectionWindow::clearDraw()
{
    // The stored draw goes together with the lists; otherwise print() and showRecords() would
    // still work with a draw the window no longer shows.
    m_draw = {};
    for (QListWidget *l : {m_first, m_second, m_tableList})
        l->clear();
    m_team->clear();
    m_opponentTeam->clear();
}

void RandomSelectionWindow::optionChosen()
{
    reseed();
    clearDraw();
    const bool tables = m_tables->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_count, m_countLabel, m_countBar})
        w->setVisible(tables);
    // The player options draw a single player and need no count, so the bar and the field stay as
    // they were, hidden.
    if (!tables)
        return;
    const int paired = RandomSelection(m_session.data(), m_main.catalogue()).pairedTableCount();
    // With no table paired the upper end would be 0, below the lower end of 1; the maximum keeps
    // the range at 1 to 1. With 37 paired tables it is 1 to 37.
    m_countBar->setRange(1, std::max(paired, 1));
    m_countBar->setValue(1);
    // The bar signals only a changed value. If it already stood at 1 while the user had typed 12,
    // setValue(1) would leave the 12 in place, so the text is set here as well.
    m_count->setText(QStringLiteral("1"));
}

void RandomSelectionWindow::draw()
{
    const TournamentData &tournament = m_session.data();
    // Without an open tournament or without players nothing happens, and a draw already shown
    // stays.
    if (!m_session.isOpen() || tournament.playerCount() < 1)
        return;
    const RandomSelection selection(tournament, m_main.catalogue());
    // The old draw is emptied before the new one is made, so the lists are blank while a notice is
    // on the screen.
    clearDraw();
    if (m_tables->isChecked()) {
        bool ok = false;
        const int count = m_count->text().trimmed().toInt(&ok);
        // The optional lets the busy pointer outlive the inner condition and end with this block,
        // before a notice can appear. A count of 50 draws without it, 51 with it.
        std::optional<BusyCursor> busy;
        if (ok && count > QuickTableDraw)
            busy.emplace();
        // Text that does not read as a whole number, such as "abc" or an empty field, is passed on
        // as 0, and drawTables decides what to answer.
        m_draw = selection.drawTables(ok ? count : 0, m_random);
    } else {
        // Whatever is not the active option counts as the enrolled one, also when no option is
        // checked.
        m_draw = selection.drawPlayer(m_active->isChecked() ? RandomSelection::Kind::ActivePlayer
                                                            : RandomSelection::Kind::EnrolledPlayer,
                                      m_random);
    }
    const ListingNotice &notice = m_draw.notice;
    if (notice.beep)
        m_main.prompter().beep();
    if (notice.isShown())
        m_main.prompter().message(notice.message, notice.text, Prompter::Icon::Exclamation);
    showDraw();
}

void RandomSelectionWindow::showRecords()
{
    // Before the first draw, or once it was cleared, there is nothing to bring up to date.
    if (!m_session.isOpen() || m_draw.kind == RandomSelection::Kind::None)
        return;
    // The random source is not passed, so the players and tables drawn are kept and only what the
    // records say about them is read anew.
    m_draw = RandomSelection(m_session.data(), m_main.catalogue()).asItStands(m_draw);
    showDraw();
}

void RandomSelectionWindow::showDraw()
{
    const RandomSelection selection(m_session.data(), m_main.catalogue());
    // The lists are emptied here too, because showRecords() arrives without clearDraw() and would
    // otherwise append the lines a second time.
    for (QListWidget *l : {m_first, m_second, m_tableList})
        l->clear();
    for (int player : m_draw.firstPlayers)
        m_first->addItem(selection.playerLine(player));
    for (int player : m_draw.secondPlayers)
        m_second->addItem(selection.playerLine(player));
    for (const RandomSelection::TableLine &line : m_draw.tables) {
        auto *item = new QListWidgetItem(line.text, m_tableList);
        // The table number is stored with the row, so it can be had without parsing the text.
        item->setData(Qt::UserRole, line.table);
    }
    m_team->setText(m_draw.teamName);
    m_opponentTeam->setText(m_draw.opponentTeamName);
}

void RandomSelectionWindow::print()
{
    Prompter &prompter = m_main.prompter();
    // Only a draw of tables can be printed. After a draw of a player the first list is filled, so
    // the organiser hears the beep but gets no text.
    if (m_draw.tables.isEmpty()) {
        prompter.beep();
        // Before any draw the organiser learns how to make one.
        if (m_draw.firstPlayers.isEmpty())
            prompter.message(0, nothingToPrintText(m_main.catalogue().language()), Prompter::Icon::Information);
        return;
    }
    printDocument([this](int linesPerPage) {
        // Printed as the tables stand now, as the window shows them.
        const RandomSelection selection(m_session.data(), m_main.catalogue());
        // m_draw itself is left alone; the updated copy serves this printout only.
        return selection.print(selection.asItStands(m_draw), m_session.pageHeaderText(), linesPerPage).document;
    });
}

} // namespace scv
