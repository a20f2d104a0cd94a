/*
 * Turns a chosen playoff size or a random draw into a bracket that is written to disk first and
 * listed afterwards. The size buttons put their number into a hidden text box and click a hidden
 * button that runs requestPairing; this, makeRandomPairing and swapEntry all go through commit,
 * which changes the session's records and saves them. A bracket drawn before the last round is
 * completed is also copied to m_provisional, which decides on leaving whether the bracket is taken
 * back. openResults and exitWindow settle that question themselves and set m_closing before they
 * close, so that confirmClose does not ask it again. Printing reads the listing file back instead
 * of using the list on screen.
 */
#include "windows/results/PlayoffPairingWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "ports/Printer.h"
#include "results/PlayoffPrintout.h"
#include "session/ProgramContext.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"
#include "standings/StandingsEngine.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace scv {

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

// The tournament's own data folder wins, and the program's folder serves when that is empty.
// commit writes the listing and printBracket reads it through this one function, so both must keep
// using it or a printout would look for the file in another place.
QString listingPath(const TournamentSession &session)
{
    const QString folder =
        session.data().dataFolder.isEmpty() ? session.context().dataFolder : session.data().dataFolder;
    return PlayoffListing::path(folder);
}

} // namespace

PlayoffPairingWindow::PlayoffPairingWindow(PlayoffServices services, QWidget *parent)
    : FormBase(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("frmPlayoff"));
    const MessageCatalogue &texts = m_services.catalogue;
    // Language numbers above 1 take the Japanese captions from the catalogue; the others get the
    // English literals.
    const bool japanese = m_services.session.context().language > 1;
    setWindowTitle(japanese ? texts.message(586) : QStringLiteral("Playoff"));
    setFixedSize(twips(6300), twips(5895));
    // Qt style sheets write the "::" of a namespace as "--", so the selector must follow the class
    // if it is renamed or moved. WA_StyledBackground is needed because a plain QWidget subclass
    // does not paint a style sheet background by itself.
    setStyleSheet(QStringLiteral("scv--PlayoffPairingWindow { background-color: #C0C0C0; }"));
    setAttribute(Qt::WA_StyledBackground);

    // The access keys are the digits 2, 4, 8, 6 and 3: "1&6" uses its second digit and "&32" its
    // first, which keeps the five apart.
    m_two = button(this, "Command9", QStringLiteral("&2"), twipsRect(4800, 720, 735, 375));
    m_four = button(this, "Command5", QStringLiteral("&4"), twipsRect(4800, 1200, 735, 375));
    m_eight = button(this, "Command6", QStringLiteral("&8"), twipsRect(4800, 1680, 735, 375));
    m_sixteen = button(this, "Command7", QStringLiteral("1&6"), twipsRect(4800, 2160, 735, 375));
    m_thirtyTwo = button(this, "Command10", QStringLiteral("&32"), twipsRect(4800, 2640, 735, 375));
    m_random = button(this, "Command11", QStringLiteral("&Random Pairing"), twipsRect(4800, 3120, 1335, 375));
    m_random->setToolTip(texts.message(1756));
    m_random->hide();
    m_info = button(this, "Command8", captionIn(japanese, texts.message(1013), QStringLiteral("&Info")),
                    twipsRect(4800, 3600, 1335, 375));
    m_info->setToolTip(QStringLiteral("F1"));
    // Set after the caption, because giving a button its text also resets its shortcut to the
    // caption's access key.
    m_info->setShortcut(Qt::Key_F1);
    m_print = button(this, "Command2", captionIn(japanese, texts.message(665), QStringLiteral("&Print")),
                     twipsRect(4800, 4080, 1335, 375));
    m_print->setToolTip(QStringLiteral("Prints the pairing you made"));
    m_print->setEnabled(false);
    m_enterResults = button(this, "Command4", captionIn(japanese, texts.message(666), QStringLiteral("&Enter Results")),
                            twipsRect(4800, 4560, 1335, 375));
    m_enterResults->setToolTip(QStringLiteral("Closes this window and opens the playoff results entry window"));
    m_exit = button(this, "Command3", captionIn(japanese, texts.message(652), QStringLiteral("E&xit")),
                    twipsRect(4800, 5040, 1335, 375));
    m_make = button(this, "Command1", japanese ? texts.message(664) : QStringLiteral("Make Pairing"),
                    twipsRect(4800, 240, 1335, 375));
    m_make->setToolTip(QStringLiteral("Makes the playoff pairing according to number of players entered in the "
                                      "textbox. Click players to swap."));
    // Stays hidden but enabled: chooseSize and chooseTwo call click() on it, which works on a
    // hidden button but does nothing on a disabled one.
    m_make->hide();

    // Carries the size from the size buttons to requestPairing as text. Read-only stops typing,
    // not setText, and two characters are enough for the largest size, 32.
    m_size = new QLineEdit(this);
    m_size->setObjectName(QStringLiteral("Text1"));
    m_size->setMaxLength(2);
    m_size->setReadOnly(true);
    m_size->hide();

    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("Label1"));
    m_hint->setGeometry(twipsRect(240, 960, 4455, 240));
    m_hint->setText(texts.message(m_services.session.data().header.teamEvent == 1 ? 1237 : 215));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(twipsRect(120, 1200, 4575, 4140));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setFont(QFont(QStringLiteral("Courier New"), 10));

    // Radio buttons with the same parent exclude each other. Both are hidden, so the choice stays
    // with single elimination, which requestPairing checks before it allows printing.
    m_singleElimination = new QRadioButton(texts.message(222), this);
    m_singleElimination->setObjectName(QStringLiteral("Option1"));
    m_singleElimination->setChecked(true);
    m_singleElimination->hide();
    m_doubleElimination = new QRadioButton(texts.message(1471), this);
    m_doubleElimination->setObjectName(QStringLiteral("Option2"));
    m_doubleElimination->hide();
    m_startPoints = new QCheckBox(QStringLiteral("Include &Start Points when pairing"), this);
    m_startPoints->setObjectName(QStringLiteral("Check1"));
    m_startPoints->hide();

    setExitButton(m_exit);
    connect(m_two, &QPushButton::clicked, this, &PlayoffPairingWindow::chooseTwo);
    connect(m_four, &QPushButton::clicked, this, [this] { chooseSize(4); });
    connect(m_eight, &QPushButton::clicked, this, [this] { chooseSize(8); });
    connect(m_sixteen, &QPushButton::clicked, this, [this] { chooseSize(16); });
    connect(m_thirtyTwo, &QPushButton::clicked, this, [this] { chooseSize(32); });
    connect(m_make, &QPushButton::clicked, this, &PlayoffPairingWindow::requestPairing);
    connect(m_random, &QPushButton::clicked, this, &PlayoffPairingWindow::makeRandomPairing);
    connect(m_info, &QPushButton::clicked, this, [this] {
        if (m_services.showInfo)
            m_services.showInfo(m_services.catalogue.message(1476));
    });
    connect(m_print, &QPushButton::clicked, this, [this] { printBracket(m_services); });
    connect(m_enterResults, &QPushButton::clicked, this, &PlayoffPairingWindow::openResults);
    connect(m_exit, &QPushButton::clicked, this, &PlayoffPairingWindow::exitWindow);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &PlayoffPairingWindow::swapEntry);
    returnActsAsDoubleClick(m_list);

    // Must come last: load may click the random button, and that draw needs the connections, the
    // list and the other buttons to exist already.
    load();
}

PlayoffPairingWindow::~PlayoffPairingWindow() = default;

// Fits the buttons to the kind of tournament. Entering results starts out disabled and is enabled
// here or by a successful draw.
void PlayoffPairingWindow::load()
{
    m_enterResults->setEnabled(false);
    TournamentData &d = m_services.session.mutableData();
    const int active = TournamentFiles::countPlayerStatus(d);
    const TournamentHeader &h = d.header;
    // Exactly eight active players, in a single draft pod before round 1 or in an eight-player
    // elimination, leave 8 as the one size still enabled.
    if (((d.roundStatus.draftPods == 1 && d.roundStatus.currentRound == 0) || h.eightPlayerElimination) &&
        active == 8) {
        for (QPushButton *b : {m_two, m_four, m_sixteen, m_thirtyTwo})
            b->setEnabled(false);
        m_enterResults->setEnabled(true);
        m_random->show();
        // click() runs makeRandomPairing before it returns, so the window opens with a draw
        // already made, saved and listed.
        m_random->click();
    }
    // This kind of tournament goes straight to the playoff, so its round counters are set to 1 and
    // saved. The block has to follow the one above, which tests for currentRound == 0. Of the size
    // buttons it leaves 32 alone, and the random draw is offered when exactly 32 players are
    // active.
    if (h.circuitSeededElimination) {
        d.roundStatus.roundsCompleted = 1;
        d.roundStatus.currentRound = 1;
        (void)m_services.session.saveRoundStatus();
        for (QPushButton *b : {m_four, m_eight, m_sixteen, m_two})
            b->setEnabled(false);
        m_doubleElimination->setEnabled(false);
        if (active == 32)
            m_random->show();
    }
    if (h.singleElimination && active == 8)
        m_random->show();
}

// Prefers the standings supplied from outside. A missing source, a null pointer and an empty
// ranking all fall through to standings worked out afresh from the session's data.
QList<RankingPlace> PlayoffPairingWindow::currentRanking() const
{
    if (m_services.currentStandings)
        if (const Standings *standings = m_services.currentStandings(); standings && !standings->ranking.isEmpty())
            return standings->ranking;
    return refreshStandings(m_services.session.data(), StandingsRequest::current()).ranking;
}

// Built anew for each operation, so that a draw uses the ranking as it stands at that moment and
// not as it was when the window opened.
PlayoffPairing PlayoffPairingWindow::pairingEngine() const
{
    return PlayoffPairing(m_services.session.data(), currentRanking(), m_services.catalogue, m_services.random);
}

// Hands the size on through the text box: chooseSize(16) stores "16", and the click makes
// requestPairing read it back as 16. The text must therefore be set before the click.
void PlayoffPairingWindow::chooseSize(int size)
{
    if (size == 8) {
        TournamentData &d = m_services.session.mutableData();
        // Choosing a top 8 for a single pod of eight active players before round 1 marks the
        // tournament as a draft in its saved header.
        if (d.roundStatus.draftPods == 1 && d.roundStatus.currentRound == 0 &&
            TournamentFiles::countPlayerStatus(d) == 8) {
            d.header.formatCode = 5; // Booster Draft
            (void)m_services.session.saveHeader();
        }
    }
    m_size->setText(QString::number(size));
    m_hint->show();
    m_make->click();
}

// Unlike chooseSize, this clears the old list before pairing, so a refused or cancelled final
// leaves the list empty. It also enables sizes 4, 16 and 32 again, which load may have disabled.
void PlayoffPairingWindow::chooseTwo()
{
    m_singleElimination->setChecked(true);
    m_list->clear();
    for (QPushButton *b : {m_four, m_sixteen, m_thirtyTwo})
        b->setEnabled(true);
    m_print->setEnabled(false);
    m_hint->hide();
    m_size->setText(QStringLiteral("2"));
    m_make->click();
}

// Makes the pairing for the size in the text box. Nothing in the records changes until commit, so
// each return before it leaves the earlier bracket and list as they were.
void PlayoffPairingWindow::requestPairing()
{
    bool numeric = false;
    const int size = m_size->text().toInt(&numeric);
    if (!numeric)
        return;
    PlayoffPairing engine = pairingEngine();
    Prompter &prompter = m_services.prompter;
    const MessageCatalogue &texts = m_services.catalogue;
    // A bracket is not filled up with empty places here: size 16 with 12 active entrants is
    // refused, while 8 goes ahead.
    if (size > engine.activeEntrants()) {
        prompter.beep();
        prompter.message(184, texts.message(184), Prompter::Icon::Exclamation);
        return;
    }
    // Yes to the first question keeps the overall standings. No leads to a second one, where OK
    // switches to the pod standings and Cancel gives up the pairing. When the engine offers no
    // such choice, neither question appears.
    PlayoffPairing::Selection selection = PlayoffPairing::Selection::Standings;
    if (engine.offersPodSelection(size) && prompter.message(1477, texts.message(1477), Prompter::Icon::Question,
                                                            Prompter::Buttons::YesNo) == Prompter::Answer::No) {
        if (prompter.message(1478, texts.message(1478), Prompter::Icon::Information, Prompter::Buttons::OkCancel) !=
            Prompter::Answer::Ok)
            return;
        selection = PlayoffPairing::Selection::PodStandings;
    }
    Result<PlayoffDraw> draw = engine.make(size, selection);
    if (!draw) {
        prompter.beep();
        return;
    }
    if (!commit(draw.value()))
        return;
    // Reached after a successful commit, so the list does not show a draw that failed to save.
    m_list->clear();
    m_list->addItems(draw->lines);
    // A final between two entrants gets no bracket printout: size 4 enables the button, size 2
    // disables it.
    m_print->setEnabled(m_singleElimination->isChecked() && size > 2);
    const TournamentData &d = m_services.session.data();
    // Results can follow once all rounds are completed or in a circuit-seeded elimination.
    // Otherwise the button keeps its state, since load may have enabled it for an eight-player
    // draft.
    if (d.roundStatus.roundsCompleted == d.header.rounds || d.header.circuitSeededElimination)
        m_enterResults->setEnabled(true);
}

// Takes no size from the text box; the engine decides what it can draw and a refusal just beeps.
// Both buttons are enabled whatever the round, because openResults makes its own checks on the
// rounds and the bracket file.
void PlayoffPairingWindow::makeRandomPairing()
{
    Result<PlayoffDraw> draw = pairingEngine().makeRandom();
    if (!draw) {
        m_services.prompter.beep();
        return;
    }
    if (!commit(draw.value()))
        return;
    m_list->clear();
    m_list->addItems(draw->lines);
    m_print->setEnabled(true);
    m_enterResults->setEnabled(true);
}

// Puts a draw into the records and on disk, and returns false with the old state back in place if
// any step fails. Callers must update the list after it returns true.
bool PlayoffPairingWindow::commit(const PlayoffDraw &draw)
{
    TournamentSession &session = m_services.session;
    TournamentData &d = session.mutableData();
    // Copies taken before the records change. The save calls take their contents from the session,
    // so the new bracket has to be in memory before the outcome is known, and these copies are the
    // way back.
    const PlayoffBracket previous = d.playoff;
    const NumberedList<int> qualifiersBefore = d.qualifiers;
    d.playoff = draw.bracket;
    d.qualifiers.clear();
    // The bracket, the qualifiers' removal and the folder's listing of the
    // draw are one unit, on disk before the draw is shown or logged: a file
    // refused leaves all three as they were.
    SaveUnit unit(session);
    // Each step runs only if the one before succeeded, so saved ends up holding the first failure,
    // and unit.commit() is reached only with all three writes accepted.
    Status saved = session.savePlayoff();
    if (saved)
        saved = session.saveQualifiers();
    if (saved)
        saved = PlayoffListing::write(session.files(), listingPath(session), draw.listing, draw.numberForm,
                                      session.context().codec);
    if (saved)
        saved = unit.commit();
    if (!saved) {
        // Brings memory back in line with the files, which keep their old contents because the
        // unit was not committed.
        d.playoff = previous;
        d.qualifiers = qualifiersBefore;
        m_services.prompter.message(saved.failure().messageNumber, saved.failure().detail, Prompter::Icon::Critical);
        return false;
    }
    if (draw.final)
        (void)session.appendLog(QStringLiteral("Playoff pairing performed "));
    // Made before the last round was completed, the draw is provisional: it
    // keeps no bracket once the window is left, whatever happened beside it.
    if (d.roundStatus.roundsCompleted < d.header.rounds)
        m_provisional = d.playoff;
    else
        m_provisional.reset();
    return true;
}

// Exchanges two entries in two double-clicks: the first marks an entry, the second swaps it with
// the marked one. Headings and other lines that are not entries are ignored, and so is another
// double-click on the marked entry, which keeps its mark.
void PlayoffPairingWindow::swapEntry(QListWidgetItem *item)
{
    if (item == nullptr || !PlayoffPairing::isEntryLine(item->text()) || PlayoffPairing::isMarked(item->text()))
        return;
    QListWidgetItem *marked = nullptr;
    for (int row = 0; row < m_list->count(); ++row)
        if (PlayoffPairing::isMarked(m_list->item(row)->text()))
            marked = m_list->item(row);
    // The mark lives in the list's text alone; nothing is saved until a second entry is chosen.
    if (marked == nullptr) {
        item->setText(PlayoffPairing::withMark(item->text(), true));
        return;
    }
    const QString first = PlayoffPairing::withMark(marked->text(), false);
    const QString second = item->text();
    // Builds the list as it will look without touching the widget. With rows A (marked), B, C and
    // a double-click on C, the lines become C, B, A, and A has lost its mark.
    QStringList lines;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *at = m_list->item(row);
        lines.append(at == marked ? second : at == item ? first : at->text());
    }
    TournamentSession &session = m_services.session;
    TournamentData &d = session.mutableData();
    PlayoffDraw exchanged;
    // Starts from the bracket in the records and refills its entries from the new lines, so
    // whatever refillEntries leaves alone carries over.
    exchanged.bracket = d.playoff;
    PlayoffPairing::refillEntries(exchanged.bracket, lines);
    exchanged.listing = pairingEngine().exchangedListing(lines);
    exchanged.numberForm = PlayoffListing::NumberForm::Plain;
    if (!commit(exchanged)) {
        // The swap was not saved: both entries keep their places and just the mark goes, so the
        // next double-click starts a new choice.
        marked->setText(first);
        return;
    }
    marked->setText(second);
    item->setText(first);
}

// Goes on to results entry if the tournament is far enough along and a bracket file exists;
// otherwise it tells why and the window stays open.
void PlayoffPairingWindow::openResults()
{
    TournamentData &d = m_services.session.mutableData();
    const TournamentHeader &h = d.header;
    const int active = TournamentFiles::countPlayerStatus(d);
    Prompter &prompter = m_services.prompter;
    // A drafted pod of eight may play its bracket without any earlier rounds, so it skips the
    // checks below. The bracket in the records must have size 8; a top 4 of the same pod still has
    // to pass them.
    const bool eightPlayerDraft =
        active == 8 && d.roundStatus.currentRound == 0 && d.playoff.size() == 8 && !h.circuitSeededElimination;
    if (!eightPlayerDraft) {
        // For example, 4 of 5 rounds completed stops here. A circuit-seeded elimination is exempt
        // from this check but limited to 32 active players by the next.
        if (d.roundStatus.roundsCompleted < h.rounds && !h.circuitSeededElimination) {
            prompter.beep();
            prompter.message(219, m_services.catalogue.message(219), Prompter::Icon::Information);
            return;
        }
        if (h.circuitSeededElimination && active > 32) {
            prompter.beep();
            prompter.message(0, QStringLiteral("More than 32 active players"), Prompter::Icon::Exclamation);
            return;
        }
    }
    // Asks the disk, not the records, so even the exempted tournaments need a bracket that was
    // actually saved.
    if (!QFile::exists(d.files.playoff)) {
        prompter.beep();
        prompter.message(220,
                         m_services.catalogue.message(220) + QStringLiteral("\r") + m_services.catalogue.message(221),
                         Prompter::Icon::Exclamation, Prompter::Buttons::Ok, m_services.catalogue.message(222));
        return;
    }
    // Both must be set before showResultsWindow: the results window takes this one's place, and a
    // close that came from there would otherwise find the provisional draw and remove the bracket
    // the results need.
    m_closing = true; // going on to the results keeps a provisional bracket
    m_provisional.reset();
    if (m_services.showResultsWindow)
        m_services.showResultsWindow();
    closeWindow();
}

// Leaving before the last round is completed removes the bracket. The second test covers rounds
// finished in the meantime: drawn after 4 of 5 rounds and left after the fifth, the count no
// longer objects but the draw is still provisional. If the removal is refused, the window stays
// open.
void PlayoffPairingWindow::exitWindow()
{
    const TournamentData &d = m_services.session.data();
    if (d.roundStatus.roundsCompleted < d.header.rounds || holdsProvisionalDraw()) {
        if (!removeBracket())
            return;
    }
    m_closing = true;
    closeWindow();
}

// Compares the brackets themselves, not a flag. If something else has changed or replaced the
// records' bracket since the draw, the two differ and closing the window leaves the newer one
// alone.
bool PlayoffPairingWindow::holdsProvisionalDraw() const
{
    return m_provisional && m_services.session.data().playoff == *m_provisional;
}

// The file goes first, and memory is cleared only after that succeeds, so a refusal leaves records
// and disk in agreement.
bool PlayoffPairingWindow::removeBracket()
{
    // A provisional pairing keeps no bracket. The window lets go once the
    // removal is done; refused, it stays with the bracket.
    TournamentSession &session = m_services.session;
    TournamentData &d = session.mutableData();
    if (const Status removed = session.files().removeFile(d.files.playoff); !removed) {
        m_services.prompter.message(removed.failure().messageNumber, removed.failure().detail,
                                    Prompter::Icon::Critical);
        return false;
    }
    d.playoff.reset(0);
    m_provisional.reset();
    return true;
}

// Decides whether the window may go; false keeps it open. The order of the tests matters: isOpen()
// comes before holdsProvisionalDraw(), which reads the session's data.
bool PlayoffPairingWindow::confirmClose()
{
    // Left by its close box or with the tournament, the window takes the
    // provisional draw it made with it, as its Exit does; the last round
    // completed beside it since does not make that draw final.
    if (m_closing || !m_services.session.isOpen() || !holdsProvisionalDraw())
        return true;
    return removeBracket();
}

// Drops a listed draw once the bracket is gone from the records. With an empty list nothing
// happens, so the buttons keep the state load gave them.
void PlayoffPairingWindow::showRecords()
{
    // A draw shown whose bracket the records no longer hold.
    if (m_services.session.data().playoff.size() == 0 && m_list->count() > 0) {
        m_list->clear();
        m_print->setEnabled(false);
        m_enterResults->setEnabled(false);
    }
}

// Inside the main window's MDI area the frame around this widget has to be closed; QMdiSubWindow
// then closes its inner widget, so closeEvent still has its say. Without such a frame the widget
// closes itself.
void PlayoffPairingWindow::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

// The info window is closed only after the close has been granted; a refused close leaves both
// windows as they were.
void PlayoffPairingWindow::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    if (m_services.closeInfo)
        m_services.closeInfo();
    FormBase::closeEvent(event);
}

// Static and fed by the caller's services, so the results window can print without a pairing
// window. The entries come from the listing file, while the bracket size and the round state come
// from the records.
void PlayoffPairingWindow::printBracket(PlayoffServices &services, bool rebuildMissingListing)
{
    TournamentSession &session = services.session;
    Result<PlayoffListing> listing = PlayoffListing::read(listingPath(session), session.context().codec);
    // Rebuilding is for a listing that does not exist. One that exists but cannot be read ends in
    // the beep below and is not replaced.
    if (!listing && rebuildMissingListing && !QFile::exists(listingPath(session))) {
        // No ranking is passed, since this engine makes no draw and serves just to rebuild the
        // listing from the saved bracket. The result is used for this printout and not written
        // back.
        PlayoffPairing names(session.data(), {}, services.catalogue, services.random);
        listing = names.rebuiltListing(session.data().playoff);
    }
    if (!listing) {
        services.prompter.beep();
        return;
    }
    PrinterPreparation *preparation = services.printerPreparation ? services.printerPreparation() : nullptr;
    if (preparation == nullptr)
        return;
    PrinterPreparation::Options options;
    options.japanese = services.catalogue.language() == MessageCatalogue::Japanese;
    options.japaneseFonts = session.context().japaneseFonts;
    options.japaneseFixedFont = session.context().japaneseFixedFont;
    // No printer (already reported) or a cancelled dialog prints nothing and says nothing more.
    if (!preparation->prepare(options))
        return;
    const TournamentData &d = session.data();
    PlayoffPrintout::Heading heading;
    heading.pageHeaderText = session.pageHeaderText();
    heading.completed = d.roundStatus.roundsCompleted == d.header.rounds;
    Result<QStringList> lines = PlayoffPrintout::lines(listing.value(), d.playoff.size(), heading, services.catalogue);
    // A failure to lay out the lines is turned into a Status, so layout and printer errors reach
    // the user through the same message.
    Status printed = lines ? preparation->printer().printPages({lines.value()}) : Status(lines.failure());
    if (!printed)
        services.prompter.message(0, printed.failure().detail, Prompter::Icon::Exclamation);
}

} // namespace scv
