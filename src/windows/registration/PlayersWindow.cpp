#include "windows/registration/PlayersWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "files/TournamentFiles.h"
#include "registration/EntryText.h"
#include "registration/PlayerRegistration.h"
#include "registration/PreRegistrationEnrollmentFlow.h"
#include "registration/RegistrationLines.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/ActionApplication.h"
#include "windows/common/Prompter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace scv {

PlayersWindow::PlayersWindow(TournamentSession &session, const MessageCatalogue &catalogue, Prompter &prompter,
                             MembershipLookup &lookup, RegistrationHost &host, QWidget *parent)
    : FormBase(parent), m_session(session), m_catalogue(catalogue), m_prompter(prompter), m_lookup(lookup),
      m_host(host), m_registration(std::make_unique<PlayerRegistration>(session.mutableData(), session.files(),
                                                                        session.context().codec)),
      m_scannerProtocol(std::make_unique<ScannerProtocol>(session.data(), prompter)),
      m_entry(std::make_unique<PlayerEntryFlow>(session, *m_registration, *m_scannerProtocol, prompter, catalogue)),
      m_enrollment(std::make_unique<PreRegistrationEnrollmentFlow>(session, *m_registration, prompter, catalogue)),
      m_messages(prompter, catalogue)
{
    setObjectName(QStringLiteral("frmSpillere"));
    setWindowTitle(QStringLiteral("Players: Data Entry"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    loadPlayerEntryForm();
    // Close and Exit: what leaving saves goes into the tournament before any
    // window closes, written with the closing's files.
    connect(&m_session, &TournamentSession::aboutToClose, this, &PlayersWindow::saveWithTournament);
}

PlayersWindow::~PlayersWindow() = default;

TournamentData &PlayersWindow::data()
{
    return m_session.mutableData();
}

bool PlayersWindow::isSanctioned() const
{
    return m_session.data().header.sanctioned == 1;
}

bool PlayersWindow::isTeamEvent() const
{
    return m_session.data().header.teamEvent == 1;
}

bool PlayersWindow::isScannerOn() const
{
    return !m_scanner->isHidden() && m_scanner->isChecked();
}

int PlayersWindow::activePlayerCount() const
{
    return m_registration->activePlayerCount();
}

int PlayersWindow::maxPlayers() const
{
    const int limit = m_session.data().roundStatus.maxPlayers;
    return limit > 0 ? limit : m_session.data().header.playerCapacity;
}

void PlayersWindow::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    watchActivation();
    showEnrollmentWindow();
    // The typing goes into the first entry box from the start, once the frame
    // has been activated (which focuses the form itself). A window that came
    // back in front meanwhile keeps the focus: the local players list that
    // handed a player over by Enter goes on with its next row, and focusing a
    // box here would bring this window in front again.
    QTimer::singleShot(0, this, [this] {
        auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
        const bool inFront =
            frame == nullptr || frame->mdiArea() == nullptr || frame->mdiArea()->activeSubWindow() == frame;
        if (isVisible() && inFront && (focusWidget() == nullptr || focusWidget() == this))
            focusEntry();
        // The form's fonts (Japanese ones too) are set by now: the frame grows
        // to what the controls need so that no caption is cut.
        if (frame != nullptr && !frame->isMaximized())
            frame->resize(frame->size().expandedTo(frame->sizeHint()));
    });
}

PlayersWindow::Held PlayersWindow::held() const
{
    Held held;
    held.mode = mode();
    for (const QLineEdit *box :
         {m_playerNumber, m_membershipNumber, m_firstName, m_lastName, m_country, m_byes, m_code, m_proFlag})
        held.boxes.append({box->objectName(), box->text()});
    if (const QWidget *focus = focusWidget(); focus != nullptr && qobject_cast<const QLineEdit *>(focus) != nullptr)
        held.focus = focus->objectName();
    held.picked = m_picked;
    held.pick = m_pick;
    held.pickDeleted = m_pickDeleted;
    held.typedTeam = m_typedTeam;
    return held;
}

void PlayersWindow::holdAgain(const Held &held)
{
    // The choice as it stood, without what choosing it does to the boxes.
    m_options[int(held.mode)]->setChecked(true);
    highlightSelectedOption();
    // The record picked, found by who it is, as the records show it, its
    // line current again; then the boxes as typed over it, so that Enter
    // changes what was typed. One gone meanwhile stays picked as it was, the
    // boxes as typed: Enter says so.
    const int now = held.pick.numberNow(data());
    if (held.picked == Picked::PreRegistered && now > 0) {
        if (QListWidgetItem *line = preRegisteredItem(now)) {
            m_preRegistered->clearSelection();
            m_preRegistered->setCurrentItem(line);
        }
    }
    if (held.picked != Picked::None && now > 0) {
        showPick(held.picked, now);
        m_pickDeleted = held.pickDeleted;
    } else if (held.picked != Picked::None) {
        m_picked = held.picked;
        m_pickedRecord = held.pick.numberThen;
        m_pick = held.pick;
        m_pickDeleted = held.pickDeleted;
    }
    for (const auto &[name, text] : held.boxes) {
        if (auto *box = findChild<QLineEdit *>(name)) {
            // As typed: no look-up, no player shown by his number.
            const QSignalBlocker quiet(box);
            box->setText(text);
        }
    }
    // The person picked may have another number now: the number box follows him.
    if (held.picked == Picked::Enrolled && now > 0 && now != held.pick.numberThen &&
        EntryText::value(m_playerNumber->text()) == held.pick.numberThen) {
        const QSignalBlocker quiet(m_playerNumber);
        m_playerNumber->setText(QString::number(now));
    }
    m_typedTeam = held.typedTeam;
    followTypedTeam();
    if (auto *box = held.focus.isEmpty() ? nullptr : findChild<QLineEdit *>(held.focus))
        box->setFocus();
}

void PlayersWindow::watchActivation()
{
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = frame != nullptr ? frame->mdiArea() : nullptr;
    if (m_activationWatched || area == nullptr)
        return;
    m_activationWatched = true;
    // A message box or another program taking the focus is no change of
    // window: only another child window counts.
    connect(area, &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow *active) {
        if (active == nullptr)
            return;
        if (m_applyingEntry) {
            m_otherWindowActive = false;
            return;
        }
        if (active != frame) {
            m_otherWindowActive = true;
            return;
        }
        if (m_otherWindowActive && isVisible()) {
            m_otherWindowActive = false;
            showEnrollmentWindow();
        }
    });
}

void PlayersWindow::takeKeyboard()
{
    QWidget *box = focusWidget();
    if (box != nullptr && box != this && box->isVisible() && box->isEnabled())
        box->setFocus();
    else
        focusEntry();
}

void PlayersWindow::focusEntry()
{
    if (isSanctioned())
        m_membershipNumber->setFocus();
    else
        m_firstName->setFocus();
}

void PlayersWindow::focusScannerFirst()
{
    if (isScannerOn()) {
        if (isSanctioned())
            m_membershipNumber->setFocus();
    } else {
        m_playerNumber->setFocus();
    }
}

void PlayersWindow::showNumberedPlayer()
{
    const QString trimmed = m_playerNumber->text().trimmed();
    if (trimmed != m_playerNumber->text()) {
        m_playerNumber->setText(trimmed);
        return;
    }
    const Mode current = mode();
    if (current == Mode::Enroll || current == Mode::PreRegister || current == Mode::ChangePreRegistered)
        return;
    const TournamentData &d = data();
    const TournamentHeader &header = d.header;
    bool ok = false;
    const int number = int(std::lround(trimmed.toDouble(&ok)));
    if (!ok || !d.players.contains(number)) {
        dropPick();
        m_firstName->clear();
        m_lastName->clear();
        if (isSanctioned())
            m_membershipNumber->clear();
        if (header.useClanCodes == 1 || header.spreadCodes == 1)
            m_code->clear();
        else if (header.ageModifiedSwiss == 1)
            m_code->setText(QStringLiteral("0"));
        if (!isTeamEvent())
            m_byes->setText(QStringLiteral("0"));
        return;
    }
    showPick(Picked::Enrolled, number);
    QListWidgetItem *item = enrolledItem(number);
    m_enrolled->setCurrentItem(item ? item : m_enrolled->item(0));
}

void PlayersWindow::autoLookUpTypedPin()
{
    const QString trimmed = m_membershipNumber->text().trimmed();
    if (trimmed != m_membershipNumber->text()) {
        m_membershipNumber->setText(trimmed);
        return;
    }
    const Mode current = mode();
    if (m_databaseLabel->isVisible()) {
        if (trimmed.size() == 8) {
            if (current == Mode::Enroll || current == Mode::PreRegister) {
                if (!isValidMembershipNumber(trimmed)) {
                    m_prompter.beep();
                    m_prompter.message(1043, m_catalogue.message(1043), Prompter::Icon::Exclamation);
                    m_membershipNumber->setFocus();
                    return;
                }
                m_lookUpButton->click();
                setDefaultButton(m_enterButton);
                m_membershipNumber->setFocus();
            }
            return;
        }
        if (current == Mode::ChangeEnrolled) {
            if (isSanctioned() && trimmed.isEmpty()) {
                m_firstName->clear();
                m_lastName->clear();
            }
        } else {
            m_firstName->clear();
            m_lastName->clear();
        }
        return;
    }
    if (isSanctioned() && trimmed.isEmpty() && current != Mode::ChangeEnrolled &&
        current != Mode::ChangePreRegistered) {
        m_firstName->clear();
        m_lastName->clear();
    }
}

void PlayersWindow::fillNamesFrom(const MemberName &name)
{
    m_firstName->setText(name.firstName);
    m_lastName->setText(name.lastName);
}

void PlayersWindow::showFailure(const Failure &failure)
{
    m_messages.failure(failure);
}

void PlayersWindow::setCode(const QString &code)
{
    m_code->setText(code);
    setFocus();
}

HandOverResult PlayersWindow::takeLocalPlayer(const LocalPlayerHandOver &handOver)
{
    // What the organiser typed here and has not entered goes only once he
    // says so, the window in front; kept, it waits for him.
    if (entryTyped() && !confirmLeavingUnentered()) {
        activateWindow();
        return HandOverResult::NeedsInput;
    }
    selectMode(handOver.action);
    const bool entering = mode() == handOver.action;
    // The scanner waits for a card: it is off while the list's player is entered.
    const bool scanner = m_scanner->isChecked();
    if (handOver.action == Mode::Enroll && scanner)
        m_scanner->setChecked(false);
    if (!handOver.membershipNumber.isEmpty() && isSanctioned())
        m_membershipNumber->setText(handOver.membershipNumber);
    // The membership database's name goes first; the list's stands in for a number it does not know.
    if (m_lastName->text().trimmed().isEmpty()) {
        m_firstName->setText(handOver.firstName);
        m_lastName->setText(handOver.lastName);
    }
    if (!handOver.proFlag.isEmpty())
        m_proFlag->setText(handOver.proFlag);
    if (!handOver.country.isEmpty())
        m_country->setText(handOver.country);
    if (handOver.needsMoreInput || !entering) {
        activateWindow();
        for (QLineEdit *box : {m_code, m_byes, m_proFlag}) {
            if (!box->isHidden() && box->isEnabled()) {
                box->setFocus();
                return HandOverResult::NeedsInput;
            }
        }
        setFocus();
        return HandOverResult::NeedsInput;
    }
    const TournamentData &d = data();
    const int before = handOver.action == Mode::Enroll ? d.playerCount() : d.preRegistrations.count();
    // A refused save leaves the records counting the player until the action
    // returns: he is not entered.
    const bool stored = applyPlayerEntry();
    if (handOver.action == Mode::Enroll && scanner)
        m_scanner->setChecked(true);
    const int after = handOver.action == Mode::Enroll ? d.playerCount() : d.preRegistrations.count();
    return stored && after > before ? HandOverResult::Entered : HandOverResult::NotEntered;
}

void PlayersWindow::showDatabaseState()
{
    if (m_lookup.isConnected())
        m_databaseLabel->setText(m_catalogue.message(892));
    else if (m_lookup.hasLocalPlayers())
        m_databaseLabel->setText(m_catalogue.message(1504));
    m_databaseLabel->setVisible(m_lookup.isConnected() || m_lookup.hasLocalPlayers());
}

void PlayersWindow::lookUpPinDatabase()
{
    m_membershipNumber->setText(m_membershipNumber->text().trimmed());
    const Mode current = mode();
    const MembershipLookup::LookUpResult result = m_lookup.lookUp(m_membershipNumber->text());
    auto emptyName = [this, current] {
        if (current != Mode::ChangeEnrolled) {
            m_firstName->clear();
            m_lastName->clear();
        }
        setDefaultButton(m_enterButton);
    };
    if (result.databaseFailed) // the local players list was searched after it
        m_prompter.message(0, result.failure.detail, Prompter::Icon::Exclamation);
    switch (result.outcome) {
    case MembershipLookup::Outcome::Found:
        if (result.name.firstName.isEmpty() && result.name.lastName.isEmpty()) {
            emptyName();
            m_firstName->setFocus();
        } else {
            fillNamesFrom(result.name);
            setDefaultButton(m_enterButton);
        }
        return;
    case MembershipLookup::Outcome::Failed:
        m_prompter.message(0, result.failure.detail, Prompter::Icon::Exclamation);
        emptyName();
        m_firstName->setFocus();
        return;
    case MembershipLookup::Outcome::NotFound:
    case MembershipLookup::Outcome::InvalidNumber:
    case MembershipLookup::Outcome::NotConnected:
        emptyName();
        if (result.notFoundInLocalList || (current == Mode::ChangeEnrolled && !result.localSearched))
            m_prompter.message(240, m_catalogue.message(240), Prompter::Icon::Information);
        if (current == Mode::Enroll || current == Mode::PreRegister)
            m_firstName->setFocus();
        return;
    }
}

void PlayersWindow::connectPinDatabase()
{
    m_membershipNumber->setText(m_membershipNumber->text().trimmed());
    const Mode current = mode();
    const bool entryMode = current == Mode::Enroll || current == Mode::PreRegister;
    auto lookUpTyped = [this]() -> bool {
        QString typed = m_membershipNumber->text();
        if (typed.size() == 8) {
            if (isValidMembershipNumber(typed)) {
                lookUpPinDatabase();
            } else {
                m_prompter.beep();
                m_prompter.message(1043, m_catalogue.message(1043), Prompter::Icon::Exclamation);
                m_membershipNumber->setFocus();
            }
            return true;
        }
        if (typed.size() >= 4 && typed.size() <= 7 && EntryText::isDigits(typed)) {
            m_membershipNumber->setText(completeMembershipNumber(typed));
            lookUpPinDatabase();
            return true;
        }
        return false;
    };
    auto chooseFile = [this, entryMode] {
        // The dialog starts at the default database in the program folder,
        // titled by the button without its access key.
        const QString path = m_prompter.openFileName(
            withoutAccessKey(m_catalogue.message(890)),
            QDir(m_session.context().programFolder).filePath(QString::fromLatin1(MembershipLookup::DefaultFileName)),
            QStringLiteral("Access database (*.mdb)"));
        if (path.isEmpty()) {
            showDatabaseState();
            m_membershipNumber->setFocus();
            return;
        }
        const QString lower = path.toLower();
        if (!lower.contains(QLatin1String("pin4.mdb")) && !lower.contains(QLatin1String("pin3.mdb")) &&
            !lower.contains(QLatin1String("pin2.mdb"))) {
            const auto answer = m_prompter.message(1583, m_catalogue.message(1583), Prompter::Icon::Question,
                                                   Prompter::Buttons::OkCancel, {}, Prompter::Answer::Cancel);
            if (answer != Prompter::Answer::Ok) {
                setDefaultButton(m_enterButton);
                return;
            }
            m_prompter.message(1584, m_catalogue.message(1584), Prompter::Icon::Information);
        }
        const Status connected = m_lookup.connect(path);
        if (!connected.ok()) {
            m_prompter.beep();
            m_prompter.message(0, connected.failure().detail, Prompter::Icon::Exclamation);
            showDatabaseState();
        } else {
            showDatabaseState();
            setLookupCaption(!entryMode);
        }
        if (isSanctioned())
            m_membershipNumber->setFocus();
    };
    auto askAnother = [this, &chooseFile] {
        const auto another =
            m_prompter.message(1581, m_catalogue.message(1581), Prompter::Icon::Question, Prompter::Buttons::YesNo);
        if (another == Prompter::Answer::Yes) {
            chooseFile();
            return;
        }
        const auto disconnect = m_prompter.message(1582, m_catalogue.message(1582), Prompter::Icon::Question,
                                                   Prompter::Buttons::YesNo, {}, Prompter::Answer::No);
        if (disconnect == Prompter::Answer::Yes) {
            m_lookup.disconnect();
            showDatabaseState();
        }
        if (isSanctioned())
            m_membershipNumber->setFocus();
    };

    if (m_databaseLabel->isVisible() && m_lookup.isConnected()) {
        if (entryMode || !lookUpTyped())
            askAnother();
        return;
    }
    if (!m_lookup.isConnected() && (entryMode || !m_lookup.hasLocalPlayers())) {
        // The default database in the program folder; when it is missing or
        // unusable the organiser picks the file at once.
        const Status connected = m_lookup.connectDefault(m_session.context().programFolder);
        if (connected.ok()) {
            showDatabaseState();
            setLookupCaption(!entryMode);
            if (isSanctioned())
                m_membershipNumber->setFocus();
            return;
        }
        chooseFile();
        return;
    }
    if (!lookUpTyped())
        askAnother();
}

void PlayersWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        m_host.showInfo(m_catalogue.message(234));
        return;
    }
    FormBase::keyPressEvent(event);
}

bool PlayersWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (edit && key->text() == QLatin1String("\"")) {
            // A typed double quote would break the quoted file values.
            edit->insert(QStringLiteral("'"));
            return true;
        }
        if (edit == m_membershipNumber && key->key() == Qt::Key_Delete) {
            m_membershipNumber->clear();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == m_enrolled->viewport() && mouse->button() == Qt::RightButton) {
            if (QListWidgetItem *item = m_enrolled->itemAt(mouse->position().toPoint()))
                m_enrolled->setCurrentItem(item);
            showPlayerDataFromList();
            return true;
        }
        if (watched == m_preRegistered->viewport() && mouse->button() == Qt::RightButton) {
            deletePreRegistrations();
            return true;
        }
        if ((watched == m_firstName || watched == m_lastName) && mouse->button() == Qt::RightButton) {
            showPlayerDataFromName(static_cast<QLineEdit *>(watched));
            return true;
        }
        if (watched == m_code && data().header.ageModifiedSwiss == 1) {
            int value = EntryText::value(m_code->text()) + (mouse->button() == Qt::RightButton ? -1 : 1);
            value = value > 9 ? 0 : value < 0 ? 9 : value;
            m_code->setText(QString::number(value));
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return FormBase::eventFilter(watched, event);
        const TournamentHeader &header = data().header;
        if (watched == m_proFlag) {
            m_proFlag->setText(EntryText::value(m_proFlag->text()) == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (watched == m_byes && !header.singleElimination) {
            int value = EntryText::value(m_byes->text());
            if (isTeamEvent()) {
                const int size = header.teamSize < 1 ? 3 : header.teamSize;
                value = value + 1 > size ? 1 : value + 1;
            } else {
                value = value < 3 ? value + 1 : 0;
            }
            m_byes->setText(QString::number(value));
        } else if (watched == m_code && header.ageModifiedSwiss != 1 && header.useClanCodes != 1) {
            m_code->clear();
        } else if (watched == m_membershipNumber && isScannerOn()) {
            m_membershipNumber->clear();
            m_scannerProtocol->clearPending();
        }
    }
    return FormBase::eventFilter(watched, event);
}

bool PlayersWindow::entryTyped() const
{
    const auto typed = [](const QLineEdit *box) {
        return !box->isHidden() && box->isModified() && !box->text().trimmed().isEmpty();
    };
    // In a team event the code and byes boxes take the player's team and
    // seat: a team typed for him is the organiser's work as much as a name.
    const bool team = isTeamEvent() && (typed(m_code) || typed(m_byes));
    return team || typed(m_firstName) || typed(m_lastName) || typed(m_membershipNumber);
}

bool PlayersWindow::confirmLeavingUnentered()
{
    m_prompter.beep();
    return m_prompter.message(709, m_catalogue.message(709), Prompter::Icon::Question, Prompter::Buttons::OkCancel) ==
           Prompter::Answer::Ok;
}

bool PlayersWindow::confirmClose()
{
    const bool namesShown =
        data().roundsCompleted() >= 1 && (!m_firstName->text().isEmpty() || !m_lastName->text().isEmpty());
    if (!namesShown && !entryTyped())
        return true;
    return confirmLeavingUnentered();
}

Status PlayersWindow::saveOnLeaving()
{
    // Every change was saved when it was made: a window left as it was
    // writes nothing. (Pairing on enrollment gives a player his reserved
    // number as he is enrolled, with the records below it, in the save that
    // enrolls him.)
    return Status::success();
}

bool PlayersWindow::rewritesPreRegistrationsOnLeaving() const
{
    const TournamentData &d = m_session.data();
    if (m_session.hasUnfinishedSave() || d.currentRound() != 0 || d.header.pairingOnEnrollment == 1 || isTeamEvent() ||
        !m_loaded || !m_preRegistrationsChanged)
        return false;
    // The records as they are now: the renumbering is done only where it
    // changes something.
    const QList<int> order = RegistrationLines::preRegisteredListOrder(d);
    for (int i = 0; i < order.size(); ++i) {
        if (order[i] != i + 1 || (!d.header.circuitSeededElimination && d.preRegistrations[order[i]].number != 0))
            return true;
    }
    return false;
}

void PlayersWindow::saveWithTournament()
{
    if (isClosed() || !m_session.isOpen() || m_session.hasUnfinishedSave())
        return;
    const BusyScope busy(m_prompter);
    // Inside an organiser action the closing meets a refusal of these files
    // and tells it once, as it asks whether to close anyway.
    const bool closingTells = m_session.isActionGathering();
    if (const Status saved = saveOnLeaving(); !saved && !closingTells)
        showFailure(saved.failure());
    if (rewritesPreRegistrationsOnLeaving()) {
        if (const Status written =
                m_registration->rewritePreRegistrations(RegistrationLines::preRegisteredListOrder(data()));
            !written && !closingTells)
            showFailure(written.failure());
    }
}

void PlayersWindow::closeEvent(QCloseEvent *event)
{
    TournamentData &d = data();
    // The program closes the window through its own buttons, through other
    // windows' requests (the object property) and with the tournament: only
    // the organiser's close box asks about names typed but not entered.
    const bool unloaded = property("closedByProgram").toBool();
    const bool closedElsewhere = unloaded || !m_session.isOpen() || m_session.requests().closingTournament;
    const bool byProgram = m_closedByProgram || closedElsewhere;
    // Another window's command that unloads this one asks about names typed
    // and not entered as the close box does; the closings of the tournament
    // and the program asked before any window closed.
    const bool unloadAsks =
        unloaded && m_session.isOpen() && !m_session.requests().closingTournament && !m_closedByProgram && entryTyped();
    // Kept once by the organiser in this action, the window stays for the
    // rest of it without being asked again.
    const quint64 action = ActionApplication::actionNumber();
    if (unloadAsks && action != 0 && action == m_keptInAction) {
        setProperty("closedByProgram", false);
        event->ignore();
        return;
    }
    if ((!byProgram || unloadAsks) && !mayClose()) {
        setProperty("closedByProgram", false);
        if (unloadAsks)
            m_keptInAction = action;
        event->ignore();
        return;
    }
    // After a save left unfinished nothing more can be saved until the
    // tournament is opened again, as its refusal told: the window closed from
    // elsewhere (Close Tournament among others) tries nothing more and tells
    // nothing again; the organiser leaving it with something to save is
    // reminded once. Closed with the tournament, the window saved what it had
    // to as the closing began.
    const bool closingUnfinished = closedElsewhere && m_session.hasUnfinishedSave();
    if (m_session.isOpen() && !closingUnfinished && !m_session.requests().closingTournament) {
        const BusyScope busy(m_prompter);
        const Status saved = saveOnLeaving();
        if (!saved)
            showFailure(saved.failure());
        // The list is rebuilt from the renumbered records only once it is
        // known whether the window goes: one that stays keeps the line
        // picked (Change pre registered stores into it).
        PreRegisteredListChange rewritten;
        if (rewritesPreRegistrationsOnLeaving() &&
            rewritten.rewrite(*m_registration, m_messages, RegistrationLines::preRegisteredListOrder(data())) &&
            rewritten.menusShown)
            m_host.setPreRegistrationMenusVisible(true);
        // The window goes only once the disk holds what leaving saved: a
        // refusal keeps it with what was typed and what was picked, its lists
        // showing the records as the files hold them. After a save left
        // unfinished nothing can be saved until the tournament is opened
        // again: the window goes.
        const bool refused = !saved && !m_session.hasUnfinishedSave();
        if (refused || !m_session.mayLetGo()) {
            setProperty("closedByProgram", false);
            m_closedByProgram = false;
            if (rewritten.rebuilt)
                showRecords();
            event->ignore();
            return;
        }
        if (rewritten.rebuilt)
            refreshPreRegList();
    }
    hide();
    m_session.requestUnload({QStringLiteral("vis_sp")});
    m_host.closeInfo();
    if (d.header.useClanCodes == 1)
        m_host.closeClanCodes();
    m_host.playersChanged();
    if (m_session.isOpen())
        m_host.refreshStatusPanel();
    FormBase::closeEvent(event);
}

} // namespace scv
