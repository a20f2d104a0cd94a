/*
 * Lets the organiser choose which result slips to print and sends them to the printer. Each
 * showing runs activate(), which takes its defaults from ResultSlips and either fills the round
 * and range boxes or switches to blank slips. The check box handlers keep contradicting options
 * apart, and blankToggled() swaps the range boxes for the count box. print() turns the boxes into
 * options, has ResultSlips check the typed texts, prepares the printer and only then lays out and
 * prints the pages. activate() and showRecords() both write the range through m_shown, so a change
 * of the records can leave the organiser's own entries alone.
 */
#include "windows/results/ResultSlipsWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "listings/ResultSlips.h"
#include "ports/Printer.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/MdiWindows.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace scv {

namespace {

// A line edit that runs an action when clicked into (the first and last boxes).
class ClickBox : public QLineEdit
{
public:
    ClickBox(std::function<void()> onClick, QWidget *parent) : QLineEdit(parent), m_onClick(std::move(onClick)) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The action changes the text before the base class places the cursor, so the click
        // position is worked out on the new text. The event is not examined, so every mouse button
        // counts.
        m_onClick();
        QLineEdit::mousePressEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

ResultSlipsWindow::ResultSlipsWindow(MainWindow &mainWindow, TournamentSession &session, PrinterSource printer,
                                     QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_session(session), m_printer(std::move(printer))
{
    setObjectName(QStringLiteral("frmREF"));
    const MessageCatalogue &c = m_main.catalogue();
    const bool japanese = c.language() == MessageCatalogue::Japanese;
    // Captures the constructor's locals by reference, so it must not be kept in a connection or
    // callback that outlives the constructor.
    const auto caption = [&](const char *english, int message) {
        return captionIn(japanese, c.message(message), QString::fromUtf8(english));
    };
    setWindowTitle(c.menuCaption(89));
    const bool team = m_session.data().header.teamEvent != 0;

    m_round = new QLineEdit(this);
    m_round->setObjectName(QStringLiteral("Text3"));
    m_round->setReadOnly(true);
    // The lambda reads m_first at the click, when this assignment is long done. Entering the box
    // with the Tab key does not reset the text, as only a mouse press runs the action.
    m_first = new ClickBox([this] { m_first->setText(QStringLiteral("1")); }, this);
    m_first->setObjectName(QStringLiteral("Text1"));
    m_last = new ClickBox([this] { m_last->clear(); }, this);
    m_last->setObjectName(QStringLiteral("Text2"));
    m_count = new QLineEdit(this);
    m_count->setObjectName(QStringLiteral("Text4"));
    // Three characters limit the count to 999 slips.
    m_count->setMaxLength(3);
    for (QLineEdit *box : {m_round, m_first, m_last, m_count})
        box->setMaximumWidth(twips(900));

    m_blank = new QCheckBox(caption("B&lank Slips", 628), this);
    m_blank->setObjectName(QStringLiteral("Check1"));
    m_cutMachine = new QCheckBox(caption("for Cut &Machine", 918), this);
    m_cutMachine->setObjectName(QStringLiteral("Check2"));
    m_tableNumbers = new QCheckBox(QStringLiteral("Print&Table Numbers"), this);
    m_tableNumbers->setObjectName(QStringLiteral("Check3"));
    m_playerNumbers = new QCheckBox(QStringLiteral("Print Player &Number"), this);
    m_playerNumbers->setObjectName(QStringLiteral("Check4"));
    m_judge = new QCheckBox(caption("&Judge signature required", 241), this);
    m_judge->setObjectName(QStringLiteral("Check5"));
    // On from the start, and the one check box that no handler of this window changes afterwards.
    m_judge->setChecked(true);
    m_barCodes = new QCheckBox(caption("Ba&r Code", 1398), this);
    m_barCodes->setObjectName(QStringLiteral("Check6"));

    auto *printButton = new QPushButton(caption("&Print", 665), this);
    printButton->setObjectName(QStringLiteral("Command1"));
    printButton->setToolTip(c.message(1243));
    auto *exitButton = new QPushButton(caption("E&xit", 652), this);
    exitButton->setObjectName(QStringLiteral("Command2"));
    m_barCodeInfo = new QPushButton(caption("&Bar Code Info", 393), this);
    m_barCodeInfo->setObjectName(QStringLiteral("Command3"));
    auto *infoButton = new QPushButton(caption("&Info", 1013), this);
    infoButton->setObjectName(QStringLiteral("Command4"));
    setDefaultButton(printButton);
    setExitButton(exitButton);

    auto *boxes = new QGridLayout;
    const auto label = [this](const QString &text) { return new QLabel(text, this); };
    boxes->addWidget(label(c.message(41).trimmed()), 0, 0);
    boxes->addWidget(m_round, 0, 1);
    boxes->addWidget(label(c.message(team ? 1241 : 113)), 1, 0);
    boxes->addWidget(m_first, 1, 1);
    boxes->addWidget(label(c.message(team ? 1242 : 378)), 2, 0);
    boxes->addWidget(m_last, 2, 1);
    auto *blankRow = new QHBoxLayout;
    blankRow->addWidget(m_blank);
    blankRow->addWidget(m_count);
    blankRow->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {printButton, m_barCodeInfo, infoButton, exitButton})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(blankRow);
    for (QCheckBox *box : {m_cutMachine, m_tableNumbers, m_playerNumbers, m_judge, m_barCodes})
        layout->addWidget(box);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(twips(5400), twips(4800));

    // The options the tournament's scoring allows.
    const ResultSlips::Offer offer = ResultSlips::offer(m_session.data().header);
    m_barCodes->setVisible(offer.barCodes);
    m_barCodeInfo->setVisible(offer.barCodes);
    m_playerNumbers->setVisible(offer.playerNumbers);
    m_tableNumbers->setVisible(offer.tableNumbers);
    m_count->hide();

    connect(m_blank, &QCheckBox::toggled, this, &ResultSlipsWindow::blankToggled);
    // Blank slips and cut-machine order exclude each other. If blank was checked and there is no
    // current round, unchecking it makes blankToggled() check it again, which in turn clears this
    // box, so the click ends where it began.
    connect(m_cutMachine, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_blank->setChecked(false);
    });
    // Player numbers and bar codes switch each other off. This cannot loop: unchecking a box runs
    // only the "off" side of its handler, and a box already unchecked emits no signal.
    connect(m_playerNumbers, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            m_blank->setChecked(false);
            m_barCodes->setChecked(false);
        }
    });
    connect(m_barCodes, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            m_blank->setChecked(false);
            m_playerNumbers->setChecked(false);
        } else {
            // The info window may still show the bar code explanation, so it goes when bar codes
            // are switched off.
            m_main.closeInfoWindow();
        }
    });
    connect(printButton, &QPushButton::clicked, this, &ResultSlipsWindow::print);
    connect(exitButton, &QPushButton::clicked, this, [this] {
        m_main.closeInfoWindow();
        // Inside an MDI area the frame is hidden instead of the form, as hiding the form alone
        // would leave an empty frame standing. Nothing is destroyed, so the check boxes keep their
        // state for the next open().
        if (parentWidget() && parentWidget()->inherits("QMdiSubWindow"))
            parentWidget()->hide();
        else
            hide();
    });
    connect(m_barCodeInfo, &QPushButton::clicked, this, [this] { m_main.showInfo(m_main.catalogue().message(1399)); });
    connect(infoButton, &QPushButton::clicked, this, [this] { m_main.showInfo(m_main.catalogue().message(259)); });
}

// Looks for an existing window by its type among the MDI frames, hidden ones included, so that
// there is one slips window at a time. A window found this way keeps the printer source it was
// built with, and the one passed in is not used.
ResultSlipsWindow *ResultSlipsWindow::open(MainWindow &mainWindow, TournamentSession &session, PrinterSource printer)
{
    QMdiArea *area = mainWindow.mdiArea();
    const auto subs = area->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (auto *window = qobject_cast<ResultSlipsWindow *>(sub->widget())) {
            sub->show();
            window->show();
            // A window already in view gets no show event, so it is refilled here explicitly. For
            // one that was hidden this repeats what showEvent() did.
            window->activate();
            area->setActiveSubWindow(sub);
            return window;
        }
    }
    auto *window = new ResultSlipsWindow(mainWindow, session, std::move(printer));
    showMdiWindow(area, window);
    return window;
}

void ResultSlipsWindow::setRangeVisible(bool visible)
{
    for (QLineEdit *box : {m_round, m_first, m_last})
        box->setVisible(visible);
}

void ResultSlipsWindow::activate()
{
    const ResultSlips slips(m_session.data(), m_main.catalogue());
    const ResultSlips::Defaults d = slips.defaults();
    // Unchecking the blank box emits toggled, and blankToggled(false) would call back into
    // activate() and move the focus. The flag makes it return at once, since the lines below do
    // the filling.
    m_activating = true;
    m_blank->setChecked(d.blank);
    m_activating = false;
    if (d.blank) {
        // A box that was already checked emits no signal, so the blank layout is applied by a
        // direct call. When the signal did come, the second run gives the same result.
        blankToggled(true);
        return;
    }
    setRangeVisible(true);
    m_count->hide();
    m_shown.show(m_first, QString::number(d.first));
    m_shown.show(m_last, QString::number(d.last));
    m_shown.show(m_round, QString::number(d.round));
}

// In blank mode there is no range to update. When the defaults now ask for blank slips the boxes
// stay as they are, because a change of the records does not switch the mode under the organiser's
// hands; only activate() does that.
void ResultSlipsWindow::showRecords()
{
    if (!m_session.isOpen() || m_blank->isChecked())
        return;
    const ResultSlips::Defaults d = ResultSlips(m_session.data(), m_main.catalogue()).defaults();
    if (d.blank)
        return;
    m_shown.follow(m_first, QString::number(d.first));
    m_shown.follow(m_last, QString::number(d.last));
    m_shown.follow(m_round, QString::number(d.round));
}

// Checking clears the options that do not go with blank slips and shows the count box instead of
// the range. Unchecking needs a current round with pairings, and then refills the range through
// activate().
void ResultSlipsWindow::blankToggled(bool checked)
{
    if (checked) {
        for (QCheckBox *box : {m_cutMachine, m_barCodes, m_playerNumbers, m_tableNumbers})
            box->setChecked(false);
        for (QLineEdit *box : {m_round, m_first, m_last})
            box->clear();
        setRangeVisible(false);
        m_count->show();
        m_count->setFocus();
        return;
    }
    if (m_activating)
        return;
    const TournamentData &tournament = m_session.data();
    if (!m_session.isOpen() || tournament.currentRound() < 1) {
        // Without a round there is no range to offer, so the box goes straight back. The nested
        // signal runs the checked branch above, which restores the blank layout.
        m_blank->setChecked(true);
        return;
    }
    if (ResultSlips(tournament, m_main.catalogue()).pairedCount() < 1) {
        m_main.prompter().beep();
        return;
    }
    activate();
    m_last->setFocus();
}

void ResultSlipsWindow::print()
{
    const TournamentData &tournament = m_session.data();
    const MessageCatalogue &c = m_main.catalogue();
    Prompter &prompter = m_main.prompter();
    const ResultSlips slips(tournament, c);
    ResultSlips::Options options;
    options.blank = m_blank->isChecked();
    options.cutMachine = m_cutMachine->isChecked();
    options.judgeSignature = m_judge->isChecked();
    // An option the scoring does not offer is hidden by the constructor, and a hidden box counts
    // as off even if it is checked. The same holds for the two options below.
    options.playerNumbers = m_playerNumbers->isVisible() && m_playerNumbers->isChecked();
    options.tableNumbers = m_tableNumbers->isVisible() && m_tableNumbers->isChecked();
    options.barCodes = m_barCodes->isVisible() && m_barCodes->isChecked();
    options.japanese = c.language() == MessageCatalogue::Japanese;
    options.dateText = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);

    // The raw texts are checked before they are converted, because the conversions below turn
    // unreadable text into 0 without an error.
    const ResultSlips::Check check = slips.check(options, m_first->text(), m_last->text(), m_count->text());
    if (!check.printable) {
        if (check.beep)
            prompter.beep();
        // The focus goes to the box the check names; everything other than First or Last means the
        // count box.
        QLineEdit *box = check.focus == ResultSlips::Check::Box::First  ? m_first
                         : check.focus == ResultSlips::Check::Box::Last ? m_last
                                                                        : m_count;
        box->setFocus();
        return;
    }
    if (options.blank) {
        options.blankCount = m_count->text().trimmed().toInt();
    } else {
        // Read as a number with decimals and cut to a whole one: " 7.9 " gives 7. The decimal sign
        // is a point in every locale, so "7,9" would give 0.
        options.first = int(m_first->text().trimmed().toDouble());
        options.last = int(m_last->text().trimmed().toDouble());
    }
    // A refused cut-machine order does not stop the printing: the organiser is told and the slips
    // come in the normal order. The option was copied from the box earlier, so both must be
    // cleared.
    if (check.cutMachineRefused) {
        prompter.message(870, c.message(870), Prompter::Icon::Information);
        m_cutMachine->setChecked(false);
        options.cutMachine = false;
    }

    // The slips always ask for their font and never keep it as the default.
    PrinterPreparation &preparation = m_printer();
    PrinterPreparation::Options prepare;
    prepare.slipWindow = true;
    prepare.japanese = options.japanese;
    prepare.japaneseFonts = m_main.context().japaneseFonts;
    prepare.japaneseFixedFont = m_main.context().japaneseFixedFont;
    if (!preparation.prepare(prepare))
        return; // no printer, or a dialog cancelled: ends without a word

    // The layout waits until the printer is ready, so a cancelled dialog ends the command before
    // any page is made.
    const PrintedDocument document = slips.print(options);
    // The layout's styles and bar codes are copied into the printer's own types by position. The
    // order of the values must match those types, as swapping two of the same kind, such as bold
    // and italic, would still compile.
    QList<Printer::LineStyle> styles;
    for (const PrintedDocument::Style &s : document.styles)
        styles.append({s.page, s.line, s.column, s.pointSize, s.bold, s.italic, s.length});
    QList<Printer::BarCode> codes;
    for (const PrintedDocument::BarCode &code : document.barCodes)
        codes.append({code.page, code.line, code.column, code.data});
    const Status printed = preparation.printer().printBarCodePages(
        QList<QStringList>(document.pages.begin(), document.pages.end()), styles, codes);
    if (!printed)
        prompter.message(printed.failure().messageNumber, printed.failure().detail, Prompter::Icon::Exclamation);
}

// Each showing sets the range back to the defaults of the current round, so a range typed before
// the window was hidden is not kept.
void ResultSlipsWindow::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    activate();
}

void ResultSlipsWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 shows the same text as the Info button and stops here, so the base class does not see the
    // key.
    if (event->key() == Qt::Key_F1) {
        m_main.showInfo(m_main.catalogue().message(259));
        return;
    }
    FormBase::keyPressEvent(event);
}

} // namespace scv
