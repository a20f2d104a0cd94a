/*
 * Answers questions about the open tournament in one list and prints what that list holds. Each
 * answering method first records itself in m_shown and then fills the list through showAnswer,
 * which lets showRecords put the same question again when the records have changed.
 * applyTournamentState fits the buttons to the tournament whenever the window is shown, activated
 * or refreshed. The window can be open without a tournament, so the methods test isOpen before
 * they use the session.
 */
#include "windows/registration/QueriesWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "listings/QueryAnswers.h"
#include "ports/Printer.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QEvent>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace scv {

// The printer source is only stored here; it is called when something is printed.
QueriesWindow::QueriesWindow(MainWindow &mainWindow, PrinterSource printer, QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_printer(std::move(printer))
{
    setObjectName(QStringLiteral("frmInq"));
    setAttribute(Qt::WA_DeleteOnClose);
    const MessageCatalogue &c = m_main.catalogue();
    // Languages up to 1 use the designed English captions, higher numbers the catalogue's.
    const bool english = m_main.context().language <= 1;
    setWindowTitle(english ? QStringLiteral("Queries") : c.message(632));
    setFixedSize(twips(8085), twips(5310));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setFont(QFont(QStringLiteral("Courier New"), 8));
    m_list->setGeometry(twipsRect(120, 120, 6255, 4680));

    auto makeButton = [this](const char *name, const QString &caption, QRect place, bool option) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(place);
        if (option) {
            // Option buttons in the push-button style: the last answer chosen stays pressed.
            button->setCheckable(true);
            // Qt applies this among checkable buttons with the same parent, so pressing one
            // releases the others. Buttons made with option false are plain pushes outside that
            // group.
            button->setAutoExclusive(true);
        }
        return button;
    };
    m_dropOuts = makeButton("Option4", english ? QStringLiteral("&Drop-outs ") : c.message(206),
                            twipsRect(6600, 120, 1215, 495), true);
    m_log = makeButton("Option6", english ? QStringLiteral("&Log") : c.message(1525), twipsRect(6600, 720, 1215, 495),
                       true);
    m_regularByes = makeButton("Option2", english ? QStringLiteral("&Regular Byes") : c.message(344),
                               twipsRect(6600, 1320, 1215, 495), true);
    m_awardedByes = makeButton("Option5", english ? QStringLiteral("&Awarded Byes") : c.menuCaption(83),
                               twipsRect(6600, 1920, 1215, 495), true);
    m_countries = makeButton("Command3", english ? QStringLiteral("&Country Breakdown") : c.message(212),
                             twipsRect(6600, 2520, 1215, 615), false);
    m_singleElim = makeButton("Option3", english ? QStringLiteral("Rounds in a single &elim") : c.message(1531),
                              twipsRect(6600, 3240, 1215, 615), true);
    auto *print = makeButton("Command1", english ? QStringLiteral("&Print") : c.message(665),
                             twipsRect(6600, 3960, 1215, 375), false);
    auto *exit = makeButton("Command2", english ? QStringLiteral("E&xit") : c.message(652),
                            twipsRect(6600, 4440, 1215, 375), false);
    // The column of commands is as wide as its widest caption needs (the
    // Japanese ones and "Rounds in a single elim" need more than designed).
    int column = twips(1215);
    for (QPushButton *button :
         {m_countries, m_singleElim, m_dropOuts, m_awardedByes, m_regularByes, m_log, print, exit}) {
        // The style sheet comes before the size hint is asked, because the hint depends on the
        // style.
        button->setStyleSheet(QStringLiteral("white-space: pre"));
        column = std::max(column, button->sizeHint().width());
    }
    // A second pass is needed because the common width is known only after each caption was
    // measured. If the design gives 81 pixels and the widest caption needs 140, all eight buttons
    // become 140 wide.
    for (QPushButton *button :
         {m_countries, m_singleElim, m_dropOuts, m_awardedByes, m_regularByes, m_log, print, exit})
        button->resize(column, button->height());
    // Replaces the size set at the start: left edge of the column, its width and a right margin.
    // With the designed width this is 6600 + 1215 + 270 = 8085 twips, the same as before; a wider
    // column widens the window.
    setFixedSize(twips(6600) + column + twips(270), twips(5310));
    setExitButton(exit);

    connect(m_dropOuts, &QPushButton::clicked, this, &QueriesWindow::listDropOuts);
    connect(m_log, &QPushButton::clicked, this, &QueriesWindow::showTournamentLog);
    connect(m_regularByes, &QPushButton::clicked, this, &QueriesWindow::listRegularByes);
    connect(m_awardedByes, &QPushButton::clicked, this, &QueriesWindow::listAwardedByes);
    connect(m_countries, &QPushButton::clicked, this, &QueriesWindow::showCountryBreakdown);
    connect(m_singleElim, &QPushButton::clicked, this, &QueriesWindow::showSingleElimRounds);
    connect(print, &QPushButton::clicked, this, &QueriesWindow::printQueryList);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // Has to follow the making of the buttons, since it uses their pointers.
    applyTournamentState();
}

// A missing session and a closed one both count as no tournament. Callers rely on this before they
// dereference the session pointer.
bool QueriesWindow::isOpen() const
{
    const TournamentSession *session = m_main.session();
    return session != nullptr && session->isOpen();
}

bool QueriesWindow::event(QEvent *event)
{
    // A tournament may have been opened or closed while another window was in front, so the
    // buttons are checked again before the base class handles the event.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        applyTournamentState();
    return FormBase::event(event);
}

void QueriesWindow::applyTournamentState()
{
    const bool open = isOpen();
    // These three need nothing but an open tournament. The single elimination button is not
    // touched, because its answer can be given without one.
    for (QPushButton *button : {m_regularByes, m_dropOuts, m_log})
        button->setEnabled(open);
    if (!open) {
        m_awardedByes->setEnabled(false);
        // Without a tournament there are no players to break down.
        m_countries->hide();
        return;
    }
    const TournamentHeader &h = m_main.session()->data().header;
    // Awarded byes can be asked only in an individual event that is not single elimination.
    m_awardedByes->setEnabled(h.teamEvent == 0 && !h.singleElimination);
    // The button appears only with at least one player, in an individual event that uses country
    // codes; setVisible also brings it back after it was hidden for want of a tournament.
    m_countries->setVisible(m_main.session()->data().playerCount() >= 1 && h.teamEvent == 0 && h.useCountryCodes);
}

// Takes each row in list order, selected or not, so a printout holds the whole answer.
QStringList QueriesWindow::lines() const
{
    QStringList shown;
    for (int i = 0; i < m_list->count(); ++i)
        shown << m_list->item(i)->text();
    return shown;
}

void QueriesWindow::showRecords()
{
    applyTournamentState();
    if (m_shown == nullptr)
        return;
    // The same answer asked anew; the row picked and the place scrolled to stay.
    const int row = m_list->currentRow();
    // Must be read before the question is asked again, because showAnswer empties the list and
    // scrolls to the top.
    const int scrolled = m_list->verticalScrollBar()->value();
    (this->*m_shown)();
    // The new answer may be shorter: row 12 is not picked again in a list that now has 10 rows.
    if (row >= 0 && row < m_list->count())
        m_list->setCurrentRow(row);
    // Set after the row, since picking a row can scroll the list itself. Qt limits the value to
    // the bar's new range.
    m_list->verticalScrollBar()->setValue(scrolled);
}

void QueriesWindow::showAnswer(const QStringList &lines)
{
    m_list->clear();
    m_list->addItems(lines);
    m_list->scrollToTop();
}

void QueriesWindow::listRegularByes()
{
    // Recorded before the test for a tournament, here and in the other answers, so the question is
    // remembered even if it cannot be answered yet.
    m_shown = &QueriesWindow::listRegularByes;
    if (isOpen())
        showAnswer(QueryAnswers::regularByes(m_main.session()->data(), m_main.catalogue(), m_main.context().language));
}

void QueriesWindow::listDropOuts()
{
    m_shown = &QueriesWindow::listDropOuts;
    if (isOpen())
        showAnswer(QueryAnswers::dropOuts(m_main.session()->data(), m_main.catalogue(), m_main.context().language));
}

void QueriesWindow::listAwardedByes()
{
    m_shown = &QueriesWindow::listAwardedByes;
    if (!isOpen())
        return;
    const TournamentData &d = m_main.session()->data();
    // The pre-registrations as their file holds them now; the open tournament is left as it is.
    TournamentData read;
    // Only the file names are carried over, which is what the reader needs to find the file. What
    // it reads lands in this scratch object, while the other facts still come from d.
    read.files = d.files;
    TournamentFiles(m_main.context().codec).readPreRegistrations(read);
    showAnswer(QueryAnswers::awardedByes(d, read.preRegistrations, m_main.catalogue()));
}

void QueriesWindow::showTournamentLog()
{
    m_shown = &QueriesWindow::showTournamentLog;
    if (!isOpen())
        return;
    // Stays without a value when the log cannot be opened, which keeps that case apart from a log
    // that is there but empty.
    std::optional<QString> text;
    QFile file(m_main.session()->data().files.log);
    if (file.open(QIODevice::ReadOnly))
        text = m_main.context().codec.decode(file.readAll());
    showAnswer(QueryAnswers::tournamentLog(text, m_main.catalogue()));
}

void QueriesWindow::showCountryBreakdown()
{
    m_shown = &QueriesWindow::showCountryBreakdown;
    if (!isOpen())
        return;
    // Lives until the method returns, so it also covers filling the list.
    const BusyScope busy(m_main.prompter());
    showAnswer(QueryAnswers::countryBreakdown(m_main.session()->data(), m_main.catalogue()));
}

void QueriesWindow::showSingleElimRounds()
{
    m_shown = &QueriesWindow::showSingleElimRounds;
    const bool open = isOpen();
    // This answer writes to the session's data: the player status counts are brought up to date
    // before they are read.
    if (open)
        TournamentFiles::countPlayerStatus(m_main.session()->mutableData());
    // An empty tournament, made once, gives the function something to refer to when none is open;
    // the flag passed beside it tells the two cases apart.
    static const TournamentData none;
    showAnswer(QueryAnswers::singleElimRounds(open ? m_main.session()->data() : none, open, m_main.catalogue()));
}

void QueriesWindow::printQueryList()
{
    // May be null, when no source was given or the source has nothing to offer. It is dereferenced
    // further down only after prepareFor has succeeded, so prepareFor must fail for null.
    PrinterPreparation *preparation = m_printer ? m_printer() : nullptr;
    const Result<int> linesPerPage = PrinterPreparation::prepareFor(preparation, m_main.context());
    if (!linesPerPage)
        return;
    // Without a tournament there is no page header to take, so the program's version text heads
    // the pages.
    const QString header = isOpen() ? m_main.session()->pageHeaderText() : m_main.context().versionText;
    const QList<QStringList> pages =
        QueryAnswers::printPages(lines(), header, m_main.catalogue().message(503), linesPerPage.value());
    // A failed print is only reported; the list stays as it is and can be printed again.
    if (const Status printed = preparation->printer().printPages(pages); !printed)
        m_main.prompter().message(printed.failure().messageNumber, printed.failure().detail,
                                  Prompter::Icon::Exclamation);
}

} // namespace scv
