/*
 * Builds a playoff bracket as a tree of name buttons, lines and drop ticks, and turns clicks on
 * them into recorded outcomes. load() puts the bracket read from file into the session data, after
 * which arrangeForSize() lays out the window and showBrackets() fills it in. Clicks go to m_entry,
 * which decides and saves, and showClick() then redraws from m_entry and the session, so the
 * controls hold no outcome of their own. m_arrangedSize tells showRecords() whether a changed draw
 * needs a new layout or just new captions. Leaving the window runs m_entry.leave(), either from
 * closeEvent() or from the session's aboutToClose signal.
 */
#include "windows/results/PlayoffResultsWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "common/OvertakenWork.h"
#include "ports/Printer.h"
#include "results/PlayoffBracketLayout.h"
#include "results/PlayoffPairing.h"
#include "results/PlayoffPlacings.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/results/PlayoffPairingWindow.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace scv {

namespace {

constexpr int ButtonWidth = 2295;
constexpr int ButtonHeight = 255;

// Top left corner of button k in twips: 16 buttons in the first column, then 8, 4, 2 and 1. From
// the third column to the fifth a button sits midway between the two that feed it: button 25 at
// 600 lies between 17 at 240 and 18 at 960.
QPoint buttonPlace(int k)
{
    if (k <= 16)
        return {0, 120 + 360 * (k - 1)};
    if (k <= 24)
        return {2400, 240 + 720 * (k - 17)};
    if (k <= 28)
        return {3480, 600 + 1440 * (k - 25)};
    if (k <= 30)
        return {4800, k == 29 ? 1320 : 4200};
    return {5880, 2640};
}

// Box n belongs to button n + 14 and stands right of it, at the same height: box 3 at y 240 goes
// with button 17, box 16 at y 4200 with button 30. Box 17 is the exception, standing 360 above
// button 31. Valid for 3 to 17; a higher number would read past the table.
QPoint dropBoxPlace(int box)
{
    if (box <= 10)
        return {4920, 240 + 720 * (box - 3)};
    static const QPoint later[] = {{5880, 600},  {6000, 2040}, {6000, 3480}, {5880, 4920},
                                   {7200, 1320}, {7200, 4200}, {7200, 2280}};
    return later[box - 11];
}

// Line n (1..25): x, y from, y to for vertical lines; x from, x to, y for horizontal ones.
QRect lineRect(int n)
{
    // A short line could round down to no pixels at all, so the height is kept at one pixel or
    // more.
    auto vertical = [](int x, int y1, int y2) { return QRect(twips(x), twips(y1), 1, std::max(twips(y2 - y1), 1)); };
    if (n <= 4) {
        static const int tops[] = {480, 1920, 3360, 4800};
        return vertical(3480, tops[n - 1], tops[n - 1] + 480);
    }
    if (n <= 6)
        return n == 5 ? vertical(4800, 840, 2040) : vertical(4800, 3720, 4920);
    if (n <= 14)
        return vertical(2280, 360 + 720 * (n - 7), 480 + 720 * (n - 7));
    if (n <= 22)
        return QRect(twips(2280), twips(480 + 720 * (n - 15)), twips(120), 1);
    if (n == 23)
        return vertical(5880, 1560, 4200);
    return n == 24 ? vertical(8160, 0, 2640) : vertical(8160, 2880, 6240);
}

} // namespace

// The parameter is moved from in the initialiser list, so the body must use m_services. m_entry is
// built from m_services.session, which works because the header declares m_services before
// m_entry; keep that order.
PlayoffResultsWindow::PlayoffResultsWindow(PlayoffServices services, QWidget *parent)
    : FormBase(parent), m_services(std::move(services)), m_entry(m_services.session)
{
    setObjectName(QStringLiteral("frmPlayoff2"));
    setWindowTitle(QStringLiteral("Playoff Results Entry"));
    const MessageCatalogue &texts = m_services.catalogue;
    const bool japanese = m_services.session.context().language == 2;

    // The lines are created before the buttons and boxes, so where they overlap the controls are
    // stacked above them.
    for (int n = 1; n <= 25; ++n) {
        auto *line = new QFrame(this);
        line->setObjectName(QStringLiteral("Line%1").arg(n));
        line->setFrameShape(QFrame::Box);
        line->setGeometry(lineRect(n));
        m_lines.append(line);
    }
    for (int k = 1; k <= PlayoffResults::ButtonCount; ++k) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("C%1").arg(k));
        const QPoint at = buttonPlace(k);
        b->setGeometry(twipsRect(at.x(), at.y(), ButtonWidth, ButtonHeight));
        // The number k is captured by value, as the loop variable is gone by the time a click
        // arrives.
        connect(b, &QPushButton::clicked, this, [this, k] { clickButton(k); });
        m_buttons.append(b);
    }
    for (int box = PlayoffResults::FirstDropBox; box <= PlayoffResults::LastDropBox; ++box) {
        auto *check = new QCheckBox(japanese ? texts.message(1754) : QStringLiteral("by Drop"), this);
        check->setObjectName(QStringLiteral("Check%1").arg(box));
        const QPoint at = dropBoxPlace(box);
        check->setGeometry(twipsRect(at.x(), at.y(), 1215, 255));
        // The signal is clicked and not toggled: showBrackets() sets the ticks with setChecked(),
        // which emits toggled but not clicked, so a redraw is never taken for an organiser's
        // click.
        connect(check, &QCheckBox::clicked, this, [this, box] { clickDropBox(box); });
        m_dropBoxes.append(check);
    }
    m_finalDrop =
        new QCheckBox(captionIn(japanese, texts.message(1753), QStringLiteral("Final Winner by &Drop")), this);
    m_finalDrop->setObjectName(QStringLiteral("Check2"));
    m_finalDrop->setGeometry(twipsRect(5880, 5280, 2175, 255));
    m_finalDrop->setStyleSheet(QStringLiteral("background-color: #00FF00;"));
    connect(m_finalDrop, &QCheckBox::clicked, this, &PlayoffResultsWindow::clickFinalDrop);

    m_halfOne = new QRadioButton(QStringLiteral("Bracket &1"), this);
    m_halfOne->setObjectName(QStringLiteral("Option1"));
    m_halfOne->setGeometry(twipsRect(6960, 4560, 1335, 255));
    // Both radio buttons share this window as parent, so Qt unchecks one when the other is
    // checked. Checking one from code does not reach selectHalf(), which hangs on clicked.
    m_halfOne->setChecked(true);
    m_halfTwo = new QRadioButton(QStringLiteral("Bracket &2"), this);
    m_halfTwo->setObjectName(QStringLiteral("Option2"));
    m_halfTwo->setGeometry(twipsRect(6960, 4920, 1335, 255));
    connect(m_halfOne, &QRadioButton::clicked, this, [this] { selectHalf(0); });
    connect(m_halfTwo, &QRadioButton::clicked, this, [this] { selectHalf(1); });

    m_clickHint = new QLabel(texts.message(1465), this);
    m_clickHint->setObjectName(QStringLiteral("Label1"));
    m_clickHint->move(twips(6480), twips(120));
    QFont hintFont = m_clickHint->font();
    hintFont.setBold(true);
    hintFont.setUnderline(true);
    m_clickHint->setFont(hintFont);
    m_finalText = new QLabel(this);
    m_finalText->setObjectName(QStringLiteral("Label2"));
    m_finalText->setGeometry(twipsRect(6480, 3120, 1575, 255));
    m_finalText->setAlignment(Qt::AlignCenter);

    auto command = [this](const char *name, const QString &caption, int left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twipsRect(left, 5880, 855, 375));
        return b;
    };
    m_info = command("Command2", captionIn(japanese, texts.message(1013), QStringLiteral("&Info")), 3360);
    m_info->setToolTip(QStringLiteral("F1"));
    m_info->setShortcut(Qt::Key_F1);
    m_printScreen = command("Command4", captionIn(japanese, texts.message(721), QStringLiteral("Print &Screen")), 4320);
    m_printBrackets =
        command("Command3", japanese ? texts.message(1216) : QLatin1Char('&') + texts.message(1216), 5760);
    m_exit = command("Command1", captionIn(japanese, texts.message(652), QStringLiteral("E&xit")), 7200);
    // A caption wider than its designed button (the Japanese ones) widens the
    // button, and the commands right of it move along.
    int nextLeft = 0;
    // Worked in twips: Info at 3360, 855 wide, ends at 4215, and with the gap of 60 the next may
    // start at 4275, so Print Screen stays at 4320. Were Info 1200 wide, it would end at 4560 and
    // push Print Screen to 4620. The + 1 is there because QRect::right() names the last pixel
    // inside the rectangle.
    for (QPushButton *b : {m_info, m_printScreen, m_printBrackets, m_exit}) {
        b->resize(std::max(b->width(), b->sizeHint().width()), b->height());
        b->move(std::max(b->x(), nextLeft), b->y());
        nextLeft = b->geometry().right() + 1 + twips(60);
    }
    setExitButton(m_exit);
    setDefaultButton(m_exit);

    connect(m_info, &QPushButton::clicked, this, [this] {
        // The callback is optional, and calling an empty std::function would throw.
        if (m_services.showInfo)
            m_services.showInfo(m_services.catalogue.message(1458) + QStringLiteral("\r\n\r\n") +
                                m_services.catalogue.message(1714));
    });
    connect(m_printBrackets, &QPushButton::clicked, this, [this] {
        // Without the draw's listing (the tournament was opened since) the
        // printout takes one rebuilt from the bracket.
        PlayoffPairingWindow::printBracket(m_services, true);
    });
    connect(m_exit, &QPushButton::clicked, this, &PlayoffResultsWindow::closeWindow);
    connect(m_printScreen, &QPushButton::clicked, this, &PlayoffResultsWindow::printScreen);
    // Close and Exit: the qualifier file goes with the closing's files (the
    // clicks are on disk already); inside an organiser action the closing
    // tells a refusal once, as it asks whether to close anyway.
    connect(&m_services.session, &TournamentSession::aboutToClose, this, [this] {
        // A window that closed earlier had its leave() dealt with in closeEvent(), so a window
        // object that still exists after closing does nothing here.
        if (isClosed())
            return;
        // leave() runs in either case, as it stands in the initialiser of the if; the gathering
        // test merely silences the message.
        if (const Status saved = m_entry.leave(); !saved && !m_services.session.isActionGathering())
            m_services.prompter.message(saved.failure().messageNumber, saved.failure().detail, Prompter::Icon::None);
    });
}

// Changes the look of the live window, grabs it, and puts everything back before control returns
// to the event loop. The picture is complete before the question for a PDF file comes up, so that
// dialog cannot affect it.
void PlayoffResultsWindow::printScreen()
{
    // The picture: a white window without its buttons and hint; the drop
    // boxes white too, the final's drop box left out.
    const QPalette palette = this->palette();
    const bool autoFill = autoFillBackground();
    QPalette white = palette;
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    QList<QWidget *> hidden;
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_exit, m_info, m_printBrackets, m_printScreen, m_clickHint, m_finalDrop}) {
        // Just the widgets hidden here are remembered. The final's drop box is already hidden for
        // a bracket of 16 or fewer, and showing it again afterwards would bring it up where it
        // does not belong.
        if (!w->isHidden()) {
            w->hide();
            hidden << w;
        }
    }
    const QString finalStyle = m_finalText->styleSheet();
    m_finalText->setStyleSheet(QStringLiteral("background-color: white;"));
    QByteArray png;
    {
        // The buffer lives in its own block, so it is closed and done with png before the bytes
        // are handed to the printer.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        grab().toImage().save(&buffer, "PNG");
    }
    m_finalText->setStyleSheet(finalStyle);
    for (QWidget *w : hidden)
        w->show();
    setPalette(palette);
    setAutoFillBackground(autoFill);

    // With no printer installed the picture goes to a PDF file, as every printout does.
    PrinterPreparation *preparation = m_services.printerPreparation ? m_services.printerPreparation() : nullptr;
    // With a printer present the PDF question is never put. Without one, a declined file choice
    // ends the printout quietly, with no message.
    if (preparation == nullptr || (!preparation->hasPrinter() && !preparation->choosePdfFile()))
        return;
    if (const Status printed = preparation->printer().printImage(png); !printed)
        m_services.prompter.message(printed.failure().messageNumber, printed.failure().detail,
                                    Prompter::Icon::Exclamation);
}

PlayoffResultsWindow::~PlayoffResultsWindow() = default;

// Checks the file first and changes the session afterwards: on an incomplete read or a size that
// is no playoff size, the bracket in the session stays as it was.
bool PlayoffResultsWindow::load()
{
    TournamentSession &session = m_services.session;
    TournamentData &d = session.mutableData();
    const PlayoffPlacings::Read read = PlayoffPlacings::readBracket(d.files.playoff, session.context().codec);
    if (!read.complete || !PlayoffBracketLayout::isPlayoffSize(read.bracket.size())) {
        m_services.prompter.beep();
        m_services.prompter.message(
            220, m_services.catalogue.message(220) + QStringLiteral("\r\r") + m_services.catalogue.message(332),
            Prompter::Icon::Exclamation);
        return false;
    }
    // Must come before arrangeForSize(), which takes the bracket size from the session data and
    // not from what was read here.
    d.playoff = read.bracket;
    arrangeForSize();

    const int active = TournamentFiles::countPlayerStatus(d);
    if (d.header.circuitSeededElimination && active == 32) {
        // The playoff counts as coming after at least one completed round: 0 completed becomes 1,
        // while 3 stays 3. The number of rounds and the current round are then set to that same
        // value.
        d.roundStatus.roundsCompleted = std::max(d.roundStatus.roundsCompleted, 1);
        d.header.rounds = d.roundStatus.roundsCompleted;
        d.roundStatus.currentRound = d.roundStatus.roundsCompleted;
        (void)session.saveRoundStatus();
        (void)session.saveHeader();
    }
    return true;
}

// Sets up whatever depends on the bracket size. It can run again in the same window when a draw of
// another size arrives, so it has to undo what an earlier size left behind as well.
void PlayoffResultsWindow::arrangeForSize()
{
    const int size = m_services.session.data().playoff.size();
    m_arrangedSize = size;
    // A bracket of 32 is shown one half at a time, with the final beside it.
    const bool halves = size > 16;
    // A small bracket has no second half. If half 1 was on show for an earlier bracket of 32, the
    // entry and the radio button both have to go back to the first.
    if (!halves) {
        m_entry.setHalf(0);
        m_halfOne->setChecked(true);
    }
    for (QWidget *w : {static_cast<QWidget *>(m_halfOne), static_cast<QWidget *>(m_halfTwo),
                       static_cast<QWidget *>(m_finalText), static_cast<QWidget *>(m_finalDrop)})
        w->setVisible(halves);
    // Index 23 is Line24, which runs from the top edge down to 2640 and goes with half 1; index 24
    // is Line25, which runs from 2880 to 6240 and goes with half 0. showBrackets() leaves these
    // two alone, so here and in selectHalf() they must be set by hand.
    m_lines[23]->setVisible(halves && m_entry.results().half() == 1);
    m_lines[24]->setVisible(halves && m_entry.results().half() == 0);
    // Has to precede the measuring below, which skips hidden controls: this call decides which
    // buttons, boxes and lines are shown for the new size.
    showBrackets();
    // With unwidened buttons Exit ends at 8055, and 120 more gives 8175, so the designed 8655
    // wins. Wider captions can push Exit further right, and the window then follows.
    const int width = std::max(twips(8655), m_exit->geometry().right() + 1 + twips(120));
    if (size > 8) {
        // Needed after a small bracket, whose layout moved this row up.
        for (QPushButton *b : {m_info, m_printScreen, m_printBrackets, m_exit})
            b->move(b->x(), twips(5880));
        setFixedSize(width, twips(6675));
    } else {
        // A small bracket leaves the lower part of the window empty: the row of
        // commands moves up under the lowest control shown, so the window stays
        // small and every command inside it.
        int lowest = 0;
        // isHidden() tells what was hidden on purpose; isVisible() would be false for every child
        // while the window itself is not yet shown. The commands are left out, or their old row
        // would count as the lowest control and push the new one down each time.
        for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const bool command = w == m_info || w == m_printScreen || w == m_printBrackets || w == m_exit;
            if (!command && !w->isHidden())
                lowest = std::max(lowest, w->geometry().bottom() + 1);
        }
        // If the lowest control ends at 3000, the row goes to 3240 and needs a height of 3855, so
        // the minimum of 4065 applies. If it ends at 4000, the row is at 4240 and the height
        // becomes 4855.
        const int row = lowest + twips(240);
        for (QPushButton *b : {m_info, m_printScreen, m_printBrackets, m_exit})
            b->move(b->x(), row);
        setFixedSize(width, std::max(twips(4065), row + twips(375 + 240)));
    }
}

// Redraws from the session's names and m_entry's results, so it may be called at any time to drop
// what a control shows wrongly. It keeps the window's size and the row of commands as they are.
void PlayoffResultsWindow::showBrackets()
{
    const TournamentData &d = m_services.session.data();
    const int size = d.playoff.size();
    for (int k = 1; k <= PlayoffResults::ButtonCount; ++k) {
        QPushButton *b = m_buttons[k - 1];
        b->setVisible(m_entry.results().isButtonUsed(k));
        // An entry below 1 leaves the caption empty, and so does a number that has no team or
        // player record.
        const int entry = m_entry.results().buttonEntry(k);
        QString caption;
        if (entry >= 1) {
            if (d.header.teamEvent == 1)
                caption = d.teams.contains(entry) ? d.teams[entry].name.left(24) : QString();
            else if (d.players.contains(entry) && d.header.useCountryCodes)
                caption = d.players[entry].displayName.left(18) + QStringLiteral(" [") +
                          getCountryCode3(d.players[entry].country) + QLatin1Char(']');
            else if (d.players.contains(entry))
                caption = d.players[entry].displayName.left(24);
        }
        b->setText(caption);
        // The longest caption (24 characters of a name) takes more than the
        // designed width in the interface's font: the button grows to the right.
        b->resize(std::max(twips(ButtonWidth), b->sizeHint().width()), b->height());
    }
    for (int box = PlayoffResults::FirstDropBox; box <= PlayoffResults::LastDropBox; ++box) {
        QCheckBox *check = m_dropBoxes[box - PlayoffResults::FirstDropBox];
        check->setVisible(m_entry.results().isDropBoxUsed(box));
        check->setChecked(m_entry.results().isDropTicked(box));
    }
    // With 8 entrants box 12 lines up with box 11 at x 5880; other sizes use its usual 6000. It is
    // placed on each redraw because the bracket size can change while the window is open.
    const QPoint box12 = size == 8 ? QPoint(5880, 2040) : dropBoxPlace(12);
    m_dropBoxes[12 - PlayoffResults::FirstDropBox]->move(twips(box12.x()), twips(box12.y()));
    for (int n = 1; n <= 23; ++n) {
        bool shown = true;
        if (size == 2)
            shown = n == 7 || n == 15;
        else if (size == 4)
            shown = n == 1 || n == 7 || n == 8 || n == 15 || n == 16;
        else if (size == 8)
            shown = !(n == 3 || n == 4 || n == 6 || (n >= 11 && n <= 14) || (n >= 19 && n <= 23));
        m_lines[n - 1]->setVisible(shown);
    }
    m_printBrackets->setEnabled(size != 2);
    m_finalText->setText(m_entry.results().finalText(m_services.catalogue));
    m_finalDrop->setChecked(m_entry.results().isFinalDropTicked());
    // What a click acts on from now on.
    m_entry.showingDraw();
}

void PlayoffResultsWindow::clickButton(int button)
{
    const PlayoffResultsEntry::Click click = m_entry.clickButton(button);
    // A click that changed nothing leaves the default button where it is, unlike the drop boxes,
    // which move it on any click.
    if (click.applied)
        setDefaultButton(m_exit);
    showClick(click);
}

void PlayoffResultsWindow::clickDropBox(int box)
{
    QCheckBox *check = m_dropBoxes[box - PlayoffResults::FirstDropBox];
    // Qt has flipped the tick before clicked arrives, so isChecked() is the state asked for. If it
    // is not accepted, the redraw in showClick() sets the box back to what m_entry holds.
    const PlayoffResultsEntry::Click click = m_entry.clickDropBox(box, check->isChecked());
    setDefaultButton(m_exit);
    showClick(click);
}

void PlayoffResultsWindow::clickFinalDrop()
{
    const PlayoffResultsEntry::Click click = m_entry.clickFinalDrop(m_finalDrop->isChecked());
    setDefaultButton(m_exit);
    showClick(click);
}

void PlayoffResultsWindow::showClick(const PlayoffResultsEntry::Click &click)
{
    // The name clicked belonged to a draw another window has replaced: the
    // click is not made, and the window shows the draw the records hold.
    if (click.drawReplaced) {
        m_services.prompter.beep();
        m_services.prompter.message(0, OvertakenWork::playoffDraw(m_services.session.context().language == 2),
                                    Prompter::Icon::Exclamation);
        showRecords();
        return;
    }
    // Refused, the bracket is back as its file holds it: the click is not
    // shown as made, and the organiser learns why before clicking again.
    showBrackets();
    // The bracket is redrawn before this message, so the organiser sees the state that counts
    // while reading it.
    if (!click.saved) {
        m_services.prompter.beep();
        m_services.prompter.message(0, m_services.session.notSavedText(click.saved.failure()),
                                    Prompter::Icon::Critical);
    }
}

void PlayoffResultsWindow::selectHalf(int half)
{
    // The half must be set before the redraw, as showBrackets() asks m_entry which entrant each
    // button stands for. The window's size is the same for both halves, so no new layout is
    // needed.
    m_entry.setHalf(half);
    m_lines[24]->setVisible(half == 0);
    m_lines[23]->setVisible(half == 1);
    showBrackets();
}

void PlayoffResultsWindow::closeWindow()
{
    // Inside an MDI area the frame is what has to close. It passes the request on to this widget,
    // so closeEvent() still runs and a refusal there keeps the frame open too.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void PlayoffResultsWindow::showRecords()
{
    // A new layout moves the commands and resizes the window, so it is kept for a real change of
    // size.
    if (m_services.session.data().playoff.size() != m_arrangedSize)
        arrangeForSize();
    else
        showBrackets();
}

void PlayoffResultsWindow::closeEvent(QCloseEvent *event)
{
    TournamentSession &session = m_services.session;
    // The clicks are on disk already; the qualifier file's removal reaches
    // it before the window lets go (refused, the window stays). Closed with
    // the tournament, it went with the closing's files.
    if (session.isOpen() && !session.requests().closingTournament) {
        if (const Status saved = m_entry.leave(); !saved) {
            m_services.prompter.message(saved.failure().messageNumber, saved.failure().detail, Prompter::Icon::None);
            event->ignore();
            return;
        }
    }
    // Reached once leaving has succeeded, so a window that stays open keeps its Info window as
    // well.
    if (m_services.closeInfo)
        m_services.closeInfo();
    FormBase::closeEvent(event);
}

} // namespace scv
