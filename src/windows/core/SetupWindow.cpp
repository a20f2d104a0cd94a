/*
 * Shows the tournament's setup as a grid of text rows and leaves the decisions to a
 * TournamentSetup object. Work goes round in one loop: pullTexts hands over what the boxes hold, a
 * call on m_setup decides, and refresh or follow puts the resulting texts, locks, visibility and
 * focus back on the widgets. Pulling has to come first, as refresh would otherwise write older
 * texts over new typing. m_finished marks the work as saved or dropped; it is set before close()
 * so that confirmClose asks nothing and closeEvent does not cancel what was saved.
 */
#include "windows/core/SetupWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/FieldText.h"
#include "registration/RegistrationMessages.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace scv {

namespace {

using B = TournamentSetup::Box;
using T = TournamentSetup::Toggle;

// A row's index in Rows is also its Box value, its grid line and its place in m_boxes, m_rowLabels
// and m_suffixes, so the order must match the Box enumeration.
struct RowDesign
{
    const char *box;
    int length;  // maximum characters (0: as the box holds)
    int toggle;  // index into the toggles, -1 none
    int tooltip; // message of the box's tooltip, 0 none
};

// Rows 1 to 23 in order.
constexpr RowDesign Rows[TournamentSetup::BoxCount] = {
    {"Text1", 3, -1, 0},   {"Text3", 50, -1, 0},  {"Text13", 0, 0, 0},    {"Text14", 20, -1, 0}, {"Text19", 11, -1, 0},
    {"Text2", 4, -1, 616}, {"ARtxt", 2, -1, 336}, {"DIVtxt", 0, -1, 0},   {"POEtxt", 0, 1, 0},   {"PCtxt", 0, 2, 0},
    {"PDWtxt", 2, -1, 0},  {"PDDtxt", 2, -1, 0},  {"PDLtxt", 2, -1, 0},   {"PMWtxt", 2, -1, 0},  {"PMDtxt", 2, -1, 0},
    {"PMLtxt", 2, -1, 0},  {"BYEtxt", 2, -1, 0},  {"TABLEtxt", 3, -1, 0}, {"Text20", 0, 3, 0},   {"Text21", 0, 4, 1503},
    {"QMtxt", 0, 5, 0},    {"ProTxt", 0, 6, 0},   {"PCCtxt", 3, 7, 0},
};

// Indexed by Toggle value, the number RowDesign::toggle holds: Text13 has 0 and gets the button
// SanctToggle, PCCtxt has 7 and gets PCCToggle.
constexpr const char *ToggleNames[TournamentSetup::ToggleCount] = {
    "SanctToggle", "POEToggle", "PCToggle", "FullNameToggle", "PlNbToggle", "QuenmoorToggle", "ProToggle", "PCCToggle"};

// Needs the boxes from GameWin to MatchLoss to stay adjacent in the Box enumeration.
bool isPointBox(int row)
{
    return row >= int(B::GameWin) && row <= int(B::MatchLoss);
}

} // namespace

SetupWindow::SetupWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent)
    : FormBase(parent), m_main(mainWindow)
{
    setObjectName(QStringLiteral("frmSetup"));
    const MessageCatalogue &catalogue = mainWindow.catalogue();
    const bool japanese = catalogue.language() > 1;
    setWindowTitle(japanese ? catalogue.message(641) : QStringLiteral("Tournament Setup"));
    QFont rowFont = font();
    rowFont.setPointSize(10);
    rowFont.setBold(true);
    setFont(rowFont);

    const TournamentHeader &h = session.data().header;
    // Read once here, just to choose the start table's tooltip: a tiebreakerSystem of 2 is enough
    // by itself to pick message 1464 over 1648.
    const bool fixedStart =
        h.teamEvent == 1 || h.singleElimination || h.pairingOnEnrollment == 1 || h.tiebreakerSystem > 1;
    auto *rows = new QGridLayout;
    for (int r = 0; r < TournamentSetup::BoxCount; ++r) {
        const RowDesign &design = Rows[r];
        m_rowLabels[std::size_t(r)] = new QLabel(this);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(design.box));
        // A length of 0 leaves QLineEdit's own limit of 32767 characters.
        if (design.length > 0)
            edit->setMaxLength(design.length);
        if (design.tooltip != 0)
            edit->setToolTip(catalogue.message(design.tooltip));
        edit->installEventFilter(this);
        m_boxes[std::size_t(r)] = edit;
        m_suffixes[std::size_t(r)] = new QLabel(this);
        rows->addWidget(m_rowLabels[std::size_t(r)], r, 0);
        rows->addWidget(edit, r, 1);
        rows->addWidget(m_suffixes[std::size_t(r)], r, 2);
        // Each toggle index from 0 to 7 must appear in a row, as refresh uses every entry of
        // m_toggles without a null check.
        if (design.toggle >= 0) {
            auto *button = new QPushButton(japanese ? catalogue.message(642) : QStringLiteral("Toggle"), this);
            button->setObjectName(QString::fromLatin1(ToggleNames[design.toggle]));
            // A click leaves the focus in the box being typed in; Tab still reaches the button.
            button->setFocusPolicy(Qt::TabFocus);
            m_toggles[std::size_t(design.toggle)] = button;
            rows->addWidget(button, r, 3);
            const auto t = T(design.toggle);
            connect(button, &QPushButton::clicked, this, [this, t] { toggle(t); });
            if (design.toggle >= int(T::NameOrder))
                button->setToolTip(catalogue.message(505));
        }
    }
    box(B::StartTable)->setToolTip(catalogue.message(fixedStart ? 1464 : 1648));
    toggleButton(T::PointConversion)->setToolTip(catalogue.message(165));
    m_dynamic = new QLabel(japanese ? catalogue.message(1667) : QStringLiteral("Dynamic"), this);
    m_dynamic->setObjectName(QStringLiteral("Label2"));
    // Shares its grid cell with the row's suffix label; refresh shows it only while the start
    // table is dynamic.
    rows->addWidget(m_dynamic, int(B::StartTable), 2);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("Label1"));
    m_note->setWordWrap(true);

    // One line: the blanks that broke the caption over two lines of a narrow
    // button would show as a gap on this one.
    auto *save = new QPushButton(captionIn(japanese, catalogue.message(668), QStringLiteral("&Save and exit")), this);
    save->setObjectName(QStringLiteral("Command2"));
    m_cancel = new QPushButton(captionIn(japanese, catalogue.message(650), QStringLiteral("&Cancel")), this);
    m_cancel->setObjectName(QStringLiteral("Command1"));
    auto *info = new QPushButton(captionIn(japanese, catalogue.message(1013), QStringLiteral("&Info")), this);
    info->setObjectName(QStringLiteral("Command3"));
    info->setToolTip(QStringLiteral("F1"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(m_cancel);
    buttons->addWidget(info);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(m_note);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &SetupWindow::saveSetup);
    connect(m_cancel, &QPushButton::clicked, this, &SetupWindow::cancelSetup);
    connect(info, &QPushButton::clicked, this, [this] { m_main.showInfo(m_main.catalogue().message(1448)); });
    setExitButton(m_cancel);

    // The callbacks keep a reference to the main window's catalogue, which must therefore outlive
    // m_setup.
    TournamentSetup::Texts texts;
    texts.message = [&catalogue](int n) { return catalogue.message(n); };
    texts.menuCaption = [&catalogue](int n) { return catalogue.menuCaption(n); };
    texts.japanese = japanese;
    m_setup = std::make_unique<TournamentSetup>(session, mainWindow.prompter(), std::move(texts));
    refresh();
}

SetupWindow::~SetupWindow() = default;

void SetupWindow::pullTexts()
{
    for (int r = 0; r < TournamentSetup::BoxCount; ++r)
        m_setup->setText(B(r), m_boxes[std::size_t(r)]->text());
}

void SetupWindow::refresh()
{
    const QStringList &labels = m_setup->labels();
    for (int r = 0; r < TournamentSetup::BoxCount; ++r) {
        const TournamentSetup::BoxState &state = m_setup->box(B(r));
        QLineEdit *edit = m_boxes[std::size_t(r)];
        // A box showing its text already keeps its cursor and selection.
        if (edit->text() != state.text)
            edit->setText(state.text);
        edit->setVisible(state.visible);
        edit->setReadOnly(state.locked);
        m_suffixes[std::size_t(r)]->setText(state.suffix);
        // Rows beyond the end of the list get a blank label: 20 labels would leave rows 20 to 22
        // blank.
        m_rowLabels[std::size_t(r)]->setText(r < labels.size() ? labels[r] : QString());
    }
    for (int t = 0; t < TournamentSetup::ToggleCount; ++t)
        m_toggles[std::size_t(t)]->setVisible(m_setup->isToggleVisible(T(t)));
    m_note->setText(displayText(m_setup->note()));
    m_note->setVisible(!m_setup->note().isEmpty());
    m_dynamic->setVisible(m_setup->isStartTableDynamic());
}

void SetupWindow::showRecords()
{
    // Once the work is settled or the tournament is closed there is nothing left to follow.
    if (m_finished || !m_main.isTournamentOpen())
        return;
    pullTexts();
    m_setup->followRecords();
    refresh();
}

void SetupWindow::follow(const TournamentSetup::Outcome &outcome)
{
    // Comes before the focus is set: a setText after selectAll would lose the selection.
    refresh();
    if (outcome.close) {
        m_finished = true;
        close();
        return;
    }
    if (outcome.focus) {
        QLineEdit *edit = box(*outcome.focus);
        edit->setFocus();
        edit->selectAll();
    } else if (outcome.focusCancel) {
        m_cancel->setFocus();
    }
}

void SetupWindow::toggle(TournamentSetup::Toggle t)
{
    // The click may come in the middle of typing, so the texts are handed over before follow
    // refreshes the boxes.
    pullTexts();
    follow(m_setup->toggle(t));
}

void SetupWindow::saveSetup()
{
    if (saveWork())
        close();
}

// Leaves closing the window to the caller, because confirmClose also runs this while a closing is
// already under way.
bool SetupWindow::saveWork()
{
    pullTexts();
    // Text the tournament files cannot hold is refused in its box, as every
    // typed name is, before any question and before anything is saved.
    for (const B b : {B::Name, B::EventId, B::NumberingSystem}) {
        QLineEdit *edit = box(b);
        const QString typed = edit->text().trimmed();
        // Boxes the user cannot correct are passed over. isHidden tells whether the box itself was
        // hidden; isVisible would also be false whenever the whole window is not showing.
        if (edit->isHidden() || edit->isReadOnly() || FieldText::canHold(m_main.context().codec, typed))
            continue;
        m_main.prompter().beep();
        m_main.prompter().message(0, RegistrationMessages::cannotStoreText(m_main.catalogue(), typed),
                                  Prompter::Icon::Exclamation);
        edit->setFocus();
        return false;
    }
    const TournamentSetup::Outcome outcome = m_setup->save();
    // The main window shows the tournament's name.
    m_main.refreshCaption();
    if (!outcome.close) {
        follow(outcome);
        return false;
    }
    // A completed save does not go through follow, which would call close() from here.
    m_finished = true;
    refresh();
    return true;
}

// Returning true lets the closing go on, false keeps the window open. Nothing is cancelled here:
// when the user drops the work, closeEvent does that once the window really closes.
bool SetupWindow::confirmClose()
{
    // Save and exit, Cancel and F10 have settled the work already.
    if (m_finished || !m_main.isTournamentOpen())
        return true;
    pullTexts();
    if (!m_setup->hasUnsavedWork())
        return true;
    if (!savesWorkAtClosing(m_main.prompter(), m_main.catalogue()))
        return true; // the work goes with the window, nothing written
    if (!saveWork())
        return false;
    // Saved, the window is done: it goes with the closing, or after it when
    // the closing stops at another window.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isClosed())
                close();
        },
        Qt::QueuedConnection);
    return true;
}

// Skips pullTexts, as what was typed is to be dropped; setting m_finished keeps closeEvent from
// cancelling a second time.
void SetupWindow::cancelSetup()
{
    m_setup->cancel();
    m_finished = true;
    close();
}

bool SetupWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit != nullptr && event->type() == QEvent::KeyPress) {
        // A double quote typed anywhere becomes an apostrophe.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->text() == QStringLiteral("\"")) {
            // insert() would change even a read-only box, so the lock is checked here. Returning
            // true afterwards keeps the quote itself from reaching the box.
            if (!edit->isReadOnly())
                edit->insert(QStringLiteral("'"));
            return true;
        }
    }
    if (edit != nullptr && event->type() == QEvent::MouseButtonPress) {
        // A line edit not found in m_boxes gives BoxCount, which isPointBox rejects.
        const int row = int(std::find(m_boxes.begin(), m_boxes.end(), edit) - m_boxes.begin());
        if (isPointBox(row)) {
            pullTexts();
            follow(m_setup->pointBoxClicked());
        }
    }
    return FormBase::eventFilter(watched, event);
}

// Sees the keys the focused box leaves unhandled, such as F10 and F1; with a modifier held they go
// to the base class.
void SetupWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F10) {
        pullTexts();
        follow(m_setup->offerPasswordItem());
        event->accept();
        return;
    }
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F1) {
        m_main.showInfo(m_main.catalogue().message(1448));
        event->accept();
        return;
    }
    FormBase::keyPressEvent(event);
}

void SetupWindow::closeEvent(QCloseEvent *event)
{
    // Closed by anything but its own buttons, the window asks about its
    // work first (the closings of the tournament and the program have
    // asked already, before any window closed).
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // What was not written is discarded, as Cancel does.
    if (!m_finished) {
        m_finished = true;
        m_setup->cancel();
    }
    m_main.closeInfoWindow();
    FormBase::closeEvent(event);
}

} // namespace scv
