/*
 * Takes first-round results and byes by player number and shows who is still without one. The
 * constructor builds the widgets, wires their signals, then opens m_flow and fills the list. Mouse
 * and key input passes through eventFilter(), which may fill a box or click a button. enter()
 * hands the typed numbers to m_flow and turns the Step it answers into which boxes are emptied and
 * which one gets the focus, after which refresh() rebuilds the list and counters. m_ended, set by
 * endRoundOne(), tells the closing code that the flow needs no further saving.
 */
#include "windows/results/EnrollmentResultsWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentData.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace scv {

namespace {

// Reads a box as a whole number, or as nothing when it is empty or holds other text. Parsing goes
// through double, so "2.5" is accepted and lround() makes it 3. Callers use the optional to tell
// an empty box from a typed 0.
std::optional<int> numberIn(const QLineEdit *box)
{
    bool ok = false;
    const double value = box->text().trimmed().toDouble(&ok);
    // The range is tested before the conversion to int: "1e9" fits a three-character box and
    // parses as a number, but is turned away here.
    if (!ok || value < -999 || value > 999)
        return std::nullopt;
    return int(std::lround(value));
}

} // namespace

EnrollmentResultsWindow::EnrollmentResultsWindow(TournamentSession &session, Prompter &prompter,
                                                 const MessageCatalogue &catalogue, QWidget *parent)
    : FormBase(parent), m_flow(session, prompter, catalogue), m_session(session), m_prompter(prompter),
      m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("frmResult2"));
    const bool japanese = catalogue.language() == MessageCatalogue::Japanese;
    const auto caption = [&](const char *english, int message) {
        return captionIn(japanese, catalogue.message(message).trimmed(), QString::fromLatin1(english));
    };
    setWindowTitle(japanese ? catalogue.menuCaption(112) : QStringLiteral("Results Entry + Enrollment"));
    setFixedSize(twips(8280), twips(6525));
    // The object names are looked up, not just labels: eventFilter() finds the Info and hot-key
    // buttons by them, so a name changed here must change there too.
    const auto make = [](auto *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    const auto box = [&](const char *name, int length, const QString &tip) {
        auto *edit = make(new QLineEdit(this), name);
        edit->setMaxLength(length);
        edit->setToolTip(tip);
        return edit;
    };
    // Three characters hold a player number up to 999, two a games count, one a draw count from 0
    // to 9.
    m_winner = box("Text1", 3, {});
    m_loser = box("Text2", 3, {});
    m_winnerGames = box("Text3", 2, QStringLiteral("Result for the winner. Click to add one."));
    m_loserGames = box("Text4", 2, QStringLiteral("Result for the loser. Click to add one."));
    m_draws = box("Text5", 1, QStringLiteral("Number of draws. Click to add one."));
    m_bye = box("Text6", 3, QStringLiteral("Bye player number. Please wait as long as possible entering."));
    m_enrolled = box("Text7", 4, QStringLiteral("Players with either a result registered or with awarded byes"));
    m_waiting = box("Text8", 4, QStringLiteral("Outstanding pre registered players without awarded byes"));
    // refresh() writes both counters from the records, so they take no typing.
    m_enrolled->setReadOnly(true);
    m_waiting->setReadOnly(true);
    // A name takes the room the captions leave it: a long one is cut, never a caption.
    const auto nameLabel = [&](const char *name) {
        auto *label = make(new QLabel(this), name);
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        return label;
    };
    m_winnerName = nameLabel("Label6");
    m_winnerName->setToolTip(QStringLiteral("The name registered for the winner player number"));
    m_loserName = nameLabel("Label7");
    m_byeName = nameLabel("Label13");
    m_list = make(new QListWidget(this), "List1");
    // The list orders rows by their text, which begins with the padded number from refresh(), so
    // rows may be added in whatever order m_flow gives them.
    m_list->setSortingEnabled(true);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    m_list->setFont(fixed);
    m_hotKeys = make(new QCheckBox(caption("Keyboard &Hot Keys", 1245), this), "Check1");
    m_hotKeys->setToolTip(QStringLiteral("Keyboard entry hot-keys: 1 = 2-0, 2 = 2-1 aso."));
    m_enter = make(new QPushButton(caption("Enter", 655), this), "Command1");
    auto *exit = make(new QPushButton(caption("E&xit", 652), this), "Command2");
    auto *end = make(new QPushButton(caption("End of &round 1", 1544), this), "Command8");
    end->setToolTip(catalogue.message(1255));
    auto *enrolledButton = make(new QPushButton(caption("&Players Enrolled", 697), this), "Command9");
    auto *info = make(new QPushButton(caption("&Info", 1013), this), "Command6");
    info->setToolTip(QStringLiteral("F1"));
    // A row holds the button's name and caption, the winner's games, the loser's games, the draws,
    // and whether the click also presses Enter. The 1-1 row does not press it: the boxes are
    // filled and the focus goes to m_draws, so that a draw count can follow.
    struct HotKey
    {
        const char *name;
        const char *caption;
        int w, l, d;
        bool press;
    };
    const HotKey keys[] = {{"Command3", "2\n0", 2, 0, 0, true},
                           {"Command4", "2\n1", 2, 1, 0, true},
                           {"Command5", "1\n1", 1, 1, 0, false},
                           {"Command7", "3x\n&D", 0, 0, 3, true}};
    // Gathers the controls that are shown only under the match point system; one loop further down
    // shows or hides them together. A new control of that kind has to be added here before that
    // loop runs.
    QList<QWidget *> matchPointControls{m_draws, m_hotKeys};
    auto *hotKeyRow = new QHBoxLayout;
    for (const HotKey &k : keys) {
        auto *button = make(new QPushButton(QString::fromLatin1(k.caption), this), k.name);
        button->setToolTip(japanese ? catalogue.message(1547)
                           : k.press
                               ? QStringLiteral("Mouse hot-key")
                               : QStringLiteral("Mouse hot-key. Further action awaited. <Enter> key must be used."));
        if (k.d == 3 && !japanese)
            button->setToolTip(QStringLiteral("Mouse hot-key for 3  (intentional) draws"));
        // The four share the row's width: a push button's own minimum width
        // would make the row wider than the window, squeezing the captions.
        button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
        // The click comes long after the constructor has returned and the keys array is gone, so
        // the lambda carries its own copy of the row.
        const HotKey key = k;
        connect(button, &QPushButton::clicked, this, [this, key] { hotKey(key.w, key.l, key.d, key.press); });
        hotKeyRow->addWidget(button);
        matchPointControls << button;
    }

    auto *root = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *heading = make(new QLabel(QStringLiteral("Players without a result entered for round 1"), this), "Label10");
    if (japanese)
        heading->setText(catalogue.message(1546));
    left->addWidget(heading);
    left->addWidget(m_list);
    left->addWidget(make(
        new QLabel(japanese ? catalogue.message(1545) : QStringLiteral("DblClick to transfer player number"), this),
        "Label11"));
    root->addLayout(left);
    auto *right = new QGridLayout;
    // row moves on with the last widget placed in a grid line. An increment on an earlier call
    // would push the rest of that line one row down.
    int row = 0;
    right->addWidget(make(new QLabel(caption("Winner", 24), this), "Label1"), row, 0);
    right->addWidget(m_winner, row, 1);
    right->addWidget(m_winnerGames, row, 2);
    right->addWidget(m_winnerName, row++, 3);
    right->addWidget(make(new QLabel(caption("Loser", 25), this), "Label2"), row, 0);
    right->addWidget(m_loser, row, 1);
    right->addWidget(m_loserGames, row, 2);
    right->addWidget(m_loserName, row++, 3);
    auto *drawsLabel = make(new QLabel(QStringLiteral("D"), this), "Label9");
    matchPointControls << drawsLabel;
    right->addWidget(drawsLabel, row, 1);
    right->addWidget(m_draws, row++, 2);
    right->addWidget(make(new QLabel(caption("Bye", 577), this), "Label5"), row, 0);
    right->addWidget(m_bye, row, 1);
    right->addWidget(m_byeName, row++, 2, 1, 2);
    right->addLayout(hotKeyRow, row++, 0, 1, 4);
    right->addWidget(m_hotKeys, row++, 0, 1, 4);
    right->addWidget(m_enter, row++, 0, 1, 2);
    right->addWidget(make(new QLabel(caption("Enrolled", 485), this), "Label8"), row, 0);
    right->addWidget(m_enrolled, row++, 1);
    right->addWidget(make(new QLabel(caption("Outstanding", 1543), this), "Label14"), row, 0);
    right->addWidget(m_waiting, row++, 1);
    right->addWidget(end, row++, 0, 1, 4);
    right->addWidget(enrolledButton, row++, 0, 1, 4);
    right->addWidget(info, row, 0, 1, 2);
    right->addWidget(exit, row++, 2, 1, 2);
    // The number and games boxes hold a few digits: the names get the most
    // of what the captions leave.
    right->setColumnStretch(1, 1);
    right->setColumnStretch(2, 1);
    right->setColumnStretch(3, 3);
    root->addLayout(right, 1);
    setDefaultButton(m_enter);
    setExitButton(exit);

    // The controls' visibility and the check box's first state are settled once, here. The input
    // handlers read the header again whenever they run.
    const bool matchPoints = session.data().header.matchPointSystem == 1;
    for (QWidget *w : matchPointControls)
        w->setVisible(matchPoints);
    m_hotKeys->setChecked(matchPoints);

    // Close and Exit: the tables and players go into the tournament before
    // any window closes, written with the closing's files.
    connect(&m_session, &TournamentSession::aboutToClose, this, [this] {
        // A round already ended or a window already closed is passed over; only a window still in
        // use answers the signal.
        if (!m_ended && !isClosed())
            (void)m_flow.closeWithTournament(); // the journals keep the results
    });
    connect(m_enter, &QPushButton::clicked, this, &EnrollmentResultsWindow::enter);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(end, &QPushButton::clicked, this, &EnrollmentResultsWindow::endRoundOne);
    connect(enrolledButton, &QPushButton::clicked, this, [this] {
        // frmSpillere is asked to unload before the callback runs. With no callback set, the
        // button does nothing beyond that.
        m_session.requestUnload({QStringLiteral("frmSpillere")});
        if (m_showEnrolled)
            m_showEnrolled();
    });
    connect(info, &QPushButton::clicked, this, [this] {
        if (m_showInfo)
            m_showInfo(m_catalogue.message(1129) + QStringLiteral("\r\n\r\n") + m_catalogue.message(1130) +
                       QStringLiteral("\r\n\r\n") + m_catalogue.message(1126));
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &EnrollmentResultsWindow::pickFromList);
    returnActsAsDoubleClick(m_list);
    // Shows the name for a typed number. An empty, unreadable or non-positive number changes
    // nothing, so the last name stays visible after enter() has emptied the number boxes. A new
    // winner starts a new result, hence resetScores: games and the loser's name go, and the draws
    // return to 0.
    const auto showName = [this](QLineEdit *numberBox, QLabel *name, bool resetScores) {
        const std::optional<int> number = numberIn(numberBox);
        if (number && *number > 0 && !m_session.data().preRegistrations.isEmpty()) {
            name->setText(m_flow.nameOf(*number, 22));
            if (resetScores) {
                m_winnerGames->clear();
                m_loserGames->clear();
                m_loserName->clear();
                if (m_session.data().header.matchPointSystem == 1)
                    m_draws->setText(QStringLiteral("0"));
            }
        }
    };
    connect(m_winner, &QLineEdit::textChanged, this, [this, showName] { showName(m_winner, m_winnerName, true); });
    connect(m_loser, &QLineEdit::textChanged, this, [this, showName] { showName(m_loser, m_loserName, false); });
    connect(m_bye, &QLineEdit::textChanged, this, [this] {
        // A bye and a result exclude each other, so a number typed here wipes the half-typed
        // result. The name labels need their own clear(), because emptying a number box leaves its
        // name standing. A number below 1 shows no name but still wipes the result; text that is
        // no number only clears the bye's name.
        const std::optional<int> number = numberIn(m_bye);
        if (!number) {
            m_byeName->clear();
            return;
        }
        m_byeName->setText(*number < 1 ? QString() : m_flow.nameOf(*number, 28));
        for (QLineEdit *b : {m_winner, m_loser, m_winnerGames, m_loserGames})
            b->clear();
        m_winnerName->clear();
        m_loserName->clear();
        if (m_session.data().header.matchPointSystem == 1)
            m_draws->setText(QStringLiteral("0"));
    });
    // Must follow the creation of every widget: findChildren() returns those that exist now, and
    // one added later would miss the mouse and key handling.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    // The flow has to be opened before refresh(), which asks it for the outstanding players and
    // the count of those present.
    m_flow.open();
    refresh();
}

// The records may have moved on since the constructor filled the list, so it is rebuilt at each
// showing; the focus then starts at the winner's number.
void EnrollmentResultsWindow::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    refresh();
    m_winner->setFocus();
}

// Rebuilds the list from nothing, which also drops the current row. The outstanding counter is the
// number of rows just added, so the two cannot disagree.
void EnrollmentResultsWindow::refresh()
{
    m_list->clear();
    for (const EnrollmentResultsFlow::Waiting &w : m_flow.outstanding()) {
        // Padding to three places lines the numbers up in the fixed-pitch font and puts "  9"
        // before " 10" in plain text order, where a bare "9" would follow "10".
        auto *item = new QListWidgetItem(QString::number(w.number).rightJustified(3, QLatin1Char(' ')) +
                                         QLatin1Char(' ') + w.name);
        // pickFromList() takes the number from here, so the row's text can change its format
        // without breaking the transfer.
        item->setData(Qt::UserRole, w.number);
        m_list->addItem(item);
    }
    m_waiting->setText(QString::number(m_list->count()));
    const int present = m_flow.presentCount();
    m_enrolled->setText(QString::number(present));
}

// Fills the pair in two picks: with both boxes empty, picking 12 and then 7 makes 12 the winner
// and 7 the loser. A further pick replaces the loser. Text in the bye box blocks the transfer, as
// a bye and a pair are not entered together.
void EnrollmentResultsWindow::pickFromList()
{
    QListWidgetItem *item = m_list->currentItem();
    if (item == nullptr || !m_bye->text().isEmpty())
        return;
    const QString number = QString::number(item->data(Qt::UserRole).toInt());
    if (m_winner->text().isEmpty()) {
        // Setting the text runs the winner's textChanged handler, which clears the games and the
        // loser's name; the loser's number is left to the next line.
        m_winner->setText(number);
        m_loser->clear();
    } else {
        m_loser->setText(number);
    }
    m_winnerGames->setFocus();
}

// Shared by the mouse buttons and the digit keys, which click those buttons. The boxes are filled
// first because the click on m_enter runs enter() at once, and enter() reads the result from them.
void EnrollmentResultsWindow::hotKey(int winnerGames, int loserGames, int draws, bool press)
{
    m_winnerGames->setText(QString::number(winnerGames));
    m_loserGames->setText(QString::number(loserGames));
    m_draws->setText(QString::number(draws));
    if (press)
        m_enter->click();
    else
        m_draws->setFocus();
}

// Counts a box up by one and starts again at 0 past wrapAbove. An empty box counts as -1, so its
// first click gives 0; with a limit of 2 the clicks run 0, 1, 2, 0.
void EnrollmentResultsWindow::clickAdds(QLineEdit *box, int wrapAbove)
{
    const int next = numberIn(box).value_or(-1) + 1;
    box->setText(QString::number(next > wrapAbove ? 0 : next));
}

// A number in the bye box decides the path: with one the entry is a bye, without one it is a
// result. The flow judges the entry, and this method only tidies the boxes and places the focus.
void EnrollmentResultsWindow::enter()
{
    using Step = EnrollmentResultsFlow::Step;
    Step step = Step::Done;
    if (const std::optional<int> bye = numberIn(m_bye)) {
        // The second argument tells the flow that a winner or loser number was typed as well,
        // which can happen after the bye number has gone in.
        step = m_flow.enterBye(*bye, numberIn(m_winner) || numberIn(m_loser));
        if (step == Step::FocusWinner) {
            m_winnerGames->clear();
            m_loserGames->clear();
            if (m_session.data().header.matchPointSystem == 1)
                m_draws->setText(QStringLiteral("0"));
        }
        if (step == Step::Done || step == Step::Refused) {
            m_bye->clear();
            m_byeName->clear();
        }
    } else {
        // Missing numbers are passed on as empty optionals for the flow to judge. Without match
        // points the draws box is hidden, so a plain 0 stands in for it.
        step = m_flow.enterResult(
            numberIn(m_winner), numberIn(m_loser), numberIn(m_winnerGames), numberIn(m_loserGames),
            m_session.data().header.matchPointSystem == 1 ? numberIn(m_draws) : std::optional<int>(0));
        // The same number in both boxes makes the games meaningless, so they are cleared. Two
        // empty boxes compare equal too and are treated alike.
        if (step == Step::FocusLoser && numberIn(m_winner) == numberIn(m_loser)) {
            m_winnerGames->clear();
            m_loserGames->clear();
        }
        if (step == Step::Done) {
            // Numbers gone while names and games still show: registered.
            const QSignalBlocker blockW(m_winner);
            const QSignalBlocker blockL(m_loser);
            m_winner->clear();
            m_loser->clear();
        }
    }
    switch (step) {
    case Step::Done:
    case Step::FocusWinner:
        m_winner->setFocus();
        break;
    // The winner's box gets the focus only when neither box holds a number; in the other cases it
    // is the loser's.
    case Step::FocusLoser:
        (numberIn(m_loser) ? m_loser : (numberIn(m_winner) ? m_loser : m_winner))->setFocus();
        break;
    case Step::FocusGames:
        m_winnerGames->setFocus();
        break;
    case Step::FocusBye:
    case Step::Refused:
        m_bye->setFocus();
        break;
    case Step::NotSaved:
        // Told; what was typed stays where it was, to press Enter again.
        break;
    }
    // Runs after each outcome, a refusal included, so the list and counters follow the records and
    // not what was typed.
    refresh();
}

// Passes on whether a bye number above 0 is still in its box. When the flow declines, the window
// stays open, with the focus on that box if it holds such a number.
void EnrollmentResultsWindow::endRoundOne()
{
    if (!m_flow.endRoundOne(numberIn(m_bye).value_or(0) > 0)) {
        if (numberIn(m_bye).value_or(0) > 0)
            m_bye->setFocus();
        return;
    }
    // Has to be set before close(), since closeEvent() reads it to skip m_flow.close().
    m_ended = true;
    close();
}

void EnrollmentResultsWindow::closeEvent(QCloseEvent *event)
{
    // End of round 1 wrote everything already; closed with the tournament,
    // the window saved as the closing began. Otherwise it goes only once the
    // disk holds what it saves: a refusal, told, keeps it open as it was.
    if (!m_ended && m_session.isOpen() && !m_session.requests().closingTournament && !m_flow.close()) {
        // An ignored close event leaves the window open with its boxes untouched.
        event->ignore();
        return;
    }
    m_session.refreshStatus();
    event->accept();
}

// Sees events before the child widgets do. Returning true keeps a key from the box; mouse presses
// are counted here and still travel on to it.
bool EnrollmentResultsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only input reads the tournament: the filter also sees the children
    // go while the program is taken down.
    const auto matchPoints = [this] { return m_session.data().header.matchPointSystem == 1; };
    // A click counts the games up to 2 under match points and up to 20 otherwise; draws run to 9,
    // the most a one-character box can show.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_winnerGames || watched == m_loserGames)
            clickAdds(static_cast<QLineEdit *>(watched), matchPoints() ? 2 : 20);
        else if (watched == m_draws && matchPoints())
            clickAdds(m_draws, 9);
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // F1 works from whichever child has the focus, by clicking the Info button.
        if (key->key() == Qt::Key_F1) {
            findChild<QPushButton *>(QStringLiteral("Command6"))->click();
            return true;
        }
        const QString text = key->text();
        if (matchPoints() && m_hotKeys->isChecked() && watched == m_winnerGames && text.size() == 1) {
            // Indexed by the typed digit: 1 gives 2-0, 2 gives 2-1, 5 gives 1-1 and 6 gives three
            // draws. The null entries, such as 3, fall through and are typed as an ordinary games
            // count.
            const char *buttons[] = {nullptr, "Command3", "Command4", nullptr, nullptr, "Command5", "Command7"};
            const int digit = text.at(0).digitValue();
            if (digit >= 1 && digit <= 6 && buttons[digit] != nullptr) {
                findChild<QPushButton *>(QString::fromLatin1(buttons[digit]))->click();
                return true;
            }
        }
        // With hot keys on, the result is keyed in the winner's games box, so a character typed
        // here empties this box and sends the focus there. Return, Enter and Tab pass through, so
        // the entry can still be confirmed or left.
        if (matchPoints() && m_hotKeys->isChecked() && watched == m_loserGames && !text.isEmpty() &&
            key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Tab) {
            m_loserGames->clear();
            m_winnerGames->setFocus();
            return true;
        }
        // The games box keeps its last character.
        if (matchPoints() && watched == m_winnerGames && text.size() == 1 && text.at(0).isDigit()) {
            // The digit replaces the text instead of joining it: 2 typed over 1 gives "2", not
            // "12".
            m_winnerGames->setText(text);
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

} // namespace scv
