/*
 * Takes in a new team, its name, country, pro flag and up to three members, and stores it as
 * pre-registered, enrolling it afterwards if asked. Typing a membership number looks up the
 * member's name, while the buttons all lead to enterNewTeam, which checks the form, shows a
 * refusal at the box concerned, or stores the team and closes. The entry mode, set by Pre
 * Register, Enroll, Convert or a closing, tells that method whether to store at all, and it
 * outlasts a refused attempt. Once stored, the team is passed on through the callback, after the
 * form has closed.
 */
#include "windows/registration/NewTeamWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/MembershipNumbers.h"
#include "common/OvertakenWork.h"
#include "common/UnsavableWork.h"
#include "registration/MembershipLookup.h"
#include "registration/RegistrationMessages.h"
#include "registration/TeamRegistration.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/Prompter.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace scv {

// The lookup may be null, and then no names are filled in. The callback may be empty too; it gets
// the number the store returned and whether enrollment was asked for.
NewTeamWindow::NewTeamWindow(TeamRegistration &teams, const MessageCatalogue &catalogue, Prompter &prompter,
                             MembershipLookup *lookup, std::function<void(int, bool)> stored, QWidget *parent)
    : FormBase(parent), m_teams(teams), m_catalogue(catalogue), m_prompter(prompter), m_lookup(lookup),
      m_stored(std::move(stored))
{
    setObjectName(QStringLiteral("frmTeamN"));
    // In a Japanese interface the captions come from the catalogue.
    const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    const auto designed = [this, japanese](const char *english, int message) {
        return captionIn(japanese, m_catalogue.message(message), QString::fromLatin1(english));
    };
    setWindowTitle(designed("New Team", 1451));
    // The window deletes itself once it has closed, so a plain pointer kept elsewhere must not be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *grid = new QGridLayout(this);
    auto box = [this](const char *name, int maxLength) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(maxLength);
        return edit;
    };
    m_name = box("Text1", 28);
    m_country = box("Text2", 3);
    m_proFlag = box("Text3", 1);
    grid->addWidget(new QLabel(designed("Team Name", 722), this), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(new QLabel(designed("Country Code", 902), this), 1, 0);
    grid->addWidget(m_country, 1, 1);
    auto *proLabel = new QLabel(designed("Pro Flag", 1663), this);
    proLabel->setObjectName(QStringLiteral("Label3"));
    grid->addWidget(proLabel, 1, 2);
    m_proLabel = proLabel;
    grid->addWidget(m_proFlag, 1, 3);
    m_proFlag->setText(QStringLiteral("0"));
    grid->addWidget(new QLabel(designed("PIN", 44), this), 2, 1);
    grid->addWidget(new QLabel(designed("First Name", 979), this), 2, 2);
    grid->addWidget(new QLabel(designed("Last Name", 980), this), 2, 3);
    for (int seat = 0; seat < 3; ++seat) {
        // Each seat takes three consecutive names: seat 0 has Text5 to Text7, seat 1 Text8 to
        // Text10, seat 2 Text11 to Text13.
        m_pin[seat] = box(QStringLiteral("Text%1").arg(5 + 3 * seat).toLatin1().constData(), 8);
        m_first[seat] = box(QStringLiteral("Text%1").arg(6 + 3 * seat).toLatin1().constData(), 22);
        m_last[seat] = box(QStringLiteral("Text%1").arg(7 + 3 * seat).toLatin1().constData(), 22);
        m_seatLabel[seat] = new QLabel(seatCaption(seat), this);
        grid->addWidget(m_seatLabel[seat], 3 + seat, 0);
        grid->addWidget(m_pin[seat], 3 + seat, 1);
        grid->addWidget(m_first[seat], 3 + seat, 2);
        grid->addWidget(m_last[seat], 3 + seat, 3);
        // textChanged also fires for text set by the program, which convertNumbers relies on. The
        // seat is captured by value, since the loop variable is gone when the signal arrives.
        connect(m_pin[seat], &QLineEdit::textChanged, this, [this, seat] { lookUpMemberName(seat); });
    }
    auto *hint = new QLabel(m_catalogue.message(1017), this);
    hint->setObjectName(QStringLiteral("Label11"));
    grid->addWidget(hint, 6, 0, 1, 4);

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    m_enter = button("Command1", designed("&Enter", 655));
    QPushButton *cancel = button("Command2", designed("&Cancel", 650));
    m_preRegister = button("Command3", designed("&Pre Register", 1608));
    m_enroll = button("Command4", designed("En&roll", 688));
    m_convert = button("Command5", designed("Con&vert", 693));
    grid->addWidget(m_preRegister, 7, 0);
    grid->addWidget(m_enroll, 7, 1);
    grid->addWidget(m_enter, 7, 2);
    grid->addWidget(cancel, 7, 3);
    grid->addWidget(m_convert, 8, 2);
    setDefaultButton(m_enter);
    setExitButton(cancel);
    showRecords();
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_enter, &QPushButton::clicked, this, &NewTeamWindow::enterNewTeam);
    // The mode is set before the click because enterNewTeam reads it. It stays set when the entry
    // is refused, so after a correction Enter alone finishes what was chosen.
    connect(m_preRegister, &QPushButton::clicked, this, [this] {
        m_entryMode = EntryMode::PreRegister;
        m_enter->click();
    });
    connect(m_enroll, &QPushButton::clicked, this, [this] {
        m_entryMode = EntryMode::Enroll;
        m_enter->click();
    });
    connect(m_convert, &QPushButton::clicked, this, &NewTeamWindow::convertNumbers);
    // A click in the pro-flag box turns the flag on or off.
    m_proFlag->installEventFilter(this);
}

// All three member rows always exist and are only shown or hidden: with a seat count of 2 the row
// of seat 2 disappears but its boxes keep their text. Pre Register and Enroll go grey as soon as
// the round is paired.
void NewTeamWindow::showRecords()
{
    for (int seat = 0; seat < 3; ++seat) {
        const bool shown = seat < m_teams.seatCount();
        for (QWidget *w : {m_seatLabel[seat], static_cast<QWidget *>(m_pin[seat]),
                           static_cast<QWidget *>(m_first[seat]), static_cast<QWidget *>(m_last[seat])})
            w->setVisible(shown);
    }
    m_preRegister->setEnabled(!m_teams.isRoundPaired());
    m_enroll->setEnabled(!m_teams.isRoundPaired());
}

// The name wins over the number: "Ann" with an empty last name gives "Ann", and the number comes
// back only when both names are blank. The outer trim removes the space left by a missing half.
QString NewTeamWindow::thirdMemberTyped() const
{
    const QString name = (m_first[2]->text().trimmed() + QLatin1Char(' ') + m_last[2]->text().trimmed()).trimmed();
    return name.isEmpty() ? m_pin[2]->text().trimmed() : name;
}

void NewTeamWindow::setConvertShown(bool shown)
{
    m_convert->setVisible(shown);
}

// Seats count from 0 and letters from A, so seat 2 is shown as C.
QString NewTeamWindow::seatCaption(int seat) const
{
    const QChar letter(u'A' + seat);
    if (m_catalogue.language() == MessageCatalogue::Japanese)
        return m_catalogue.message(1273) + QLatin1Char(' ') + letter;
    return QStringLiteral("Seed ") + letter;
}

bool NewTeamWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_proFlag && event->type() == QEvent::MouseButtonRelease) {
        // A text that is no number, the empty box included, counts as 0.
        bool numeric = false;
        const double flag = m_proFlag->text().trimmed().toDouble(&numeric);
        // Any number other than 0 turns to "0", everything else to "1": "1" and "2" become "0",
        // while "0", "x" and an empty box become "1".
        m_proFlag->setText(numeric && flag != 0 ? QStringLiteral("0") : QStringLiteral("1"));
    }
    // The event is passed on after the change, so the box still handles the click in its usual
    // way.
    return FormBase::eventFilter(watched, event);
}

// Only numbers of 4 to 7 digits are completed; shorter ones, 8 digits and anything with other
// characters stay as typed.
void NewTeamWindow::convertNumbers()
{
    for (int seat = 0; seat < m_teams.seatCount(); ++seat) {
        const QString number = m_pin[seat]->text().trimmed();
        const bool digits =
            !number.isEmpty() && std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c.isDigit(); });
        // Setting the completed number looks its name up, as typing it would.
        if (digits && number.size() >= 4 && number.size() <= 7)
            m_pin[seat]->setText(completeMembershipNumber(number));
    }
    // With no mode set, the click below only checks the form. Without this reset, a Pre Register
    // or Enroll refused earlier would store the team on a conversion.
    m_entryMode = EntryMode::None;
    m_enter->setFocus();
    m_enter->click();
}

void NewTeamWindow::setProFlagShown(bool shown)
{
    m_proFlag->setVisible(shown);
    m_proLabel->setVisible(shown);
}

// This replaces whatever the box holds, so it belongs before the typing starts.
void NewTeamWindow::setDefaultCountry(const QString &country)
{
    m_country->setText(country.toUpper());
}

// This runs at every change of the number box, so an unfinished number stays silent: the beep and
// the look-up wait for exactly 8 digits.
void NewTeamWindow::lookUpMemberName(int seat)
{
    const QString pin = m_pin[seat]->text().trimmed();
    bool digits = pin.size() == 8;
    for (QChar c : pin)
        digits = digits && c.isDigit();
    // A number that is no longer the one looked up takes away the names the
    // look-up gave; the names typed for the member stay (a 1, typed after
    // them for a substitute number, among others).
    if (!digits) {
        forgetLookedUpNames(seat);
    } else if (!isValidMembershipNumber(pin)) {
        // Eight digits that fail the validity check beep and keep the cursor in the box; the names
        // are left as they are.
        m_prompter.beep();
        m_pin[seat]->setFocus();
    } else if (m_lookup && (m_lookup->isConnected() || m_lookup->hasLocalPlayers())) {
        const MembershipLookup::LookUpResult found = m_lookup->lookUp(pin);
        // A failure is reported but does not end the work, since the result is still examined for
        // a name below.
        if (found.databaseFailed || found.outcome == MembershipLookup::Outcome::Failed)
            m_prompter.message(0, found.failure.detail, Prompter::Icon::Exclamation);
        if (found.name.firstName.isEmpty() && found.name.lastName.isEmpty()) {
            forgetLookedUpNames(seat);
        } else {
            m_first[seat]->setText(found.name.firstName);
            m_last[seat]->setText(found.name.lastName);
            // What the look-up wrote is remembered next to the boxes, so that forgetLookedUpNames
            // can later tell it from names typed by hand.
            m_lookedUpFirst[seat] = found.name.firstName;
            m_lookedUpLast[seat] = found.name.lastName;
        }
    } else {
        forgetLookedUpNames(seat);
    }
    setDefaultButton(m_enter);
}

// A box is cleared only while it still shows exactly what the look-up put there. If "Ann" was
// looked up and then changed to "Anna", "Anna" stays. The remembered names go in either case, so a
// later call cannot clear a name that merely happens to match.
void NewTeamWindow::forgetLookedUpNames(int seat)
{
    if (!m_lookedUpFirst[seat].isEmpty() && m_first[seat]->text() == m_lookedUpFirst[seat])
        m_first[seat]->clear();
    if (!m_lookedUpLast[seat].isEmpty() && m_last[seat]->text() == m_lookedUpLast[seat])
        m_last[seat]->clear();
    m_lookedUpFirst[seat].clear();
    m_lookedUpLast[seat].clear();
}

// A message number already in the refusal is used as it is; 0 means that the field decides it.
void NewTeamWindow::showRefusal(const TeamEntryRefusal &refusal)
{
    using Field = TeamEntryRefusal::Field;
    int message = refusal.message;
    QString extra;
    if (message == 0) {
        switch (refusal.field) {
        case Field::TeamName:
            message = 1725; // "Please enter the name of the new team"
            break;
        case Field::Country:
            message = 108; // "The country code is missing or invalid"
            break;
        case Field::ProFlag:
            message = 1663; // "Pro Flag"
            extra = QStringLiteral(": 0 / 1");
            break;
        case Field::Pin:
            message = 362; // "At least one PIN is missing"
            break;
        case Field::FirstName:
            message = 1003; // "Please enter a first name"
            break;
        case Field::LastName:
            message = 1004; // "Please enter a last name"
            break;
        default:
            break;
        }
    }
    QString text = m_catalogue.message(message) + extra;
    // These three fields exist once for each member, so the seat is named on a line of its own.
    if (refusal.field == Field::Pin || refusal.field == Field::FirstName || refusal.field == Field::LastName)
        text += QLatin1Char('\r') + seatCaption(refusal.seat);
    m_prompter.message(message, text, Prompter::Icon::Information);
}

// The country and the pro flag do not count: the flag starts as "0" and the country can be filled
// in by setDefaultCountry, so an untouched form would look like work to be saved. Text in the
// hidden seats is passed over.
bool NewTeamWindow::holdsTypedTeam() const
{
    if (!m_name->text().trimmed().isEmpty())
        return true;
    for (int seat = 0; seat < m_teams.seatCount(); ++seat) {
        for (const QLineEdit *box : {m_pin[seat], m_first[seat], m_last[seat]}) {
            if (!box->text().trimmed().isEmpty())
                return true;
        }
    }
    return false;
}

QString NewTeamWindow::lateEntryCaption() const
{
    QString lateEntry =
        m_catalogue.language() == MessageCatalogue::Japanese ? m_catalogue.message(927) : QStringLiteral("&Late Entry");
    // The access key's ampersand is removed because the caption is quoted inside a sentence:
    // "&Late Entry" becomes "Late Entry".
    return lateEntry.remove(QLatin1Char('&')).trimmed();
}

QString NewTeamWindow::teamTyped() const
{
    return m_name->text().trimmed().isEmpty() ? windowTitle() : m_name->text().trimmed();
}

QString NewTeamWindow::unsavableWork() const
{
    // There is something to report only when a team has been typed and the round is already
    // paired, because enterNewTeam then turns down the pre-registration that a closing would make.
    if (!holdsTypedTeam() || !m_teams.isRoundPaired())
        return {};
    const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
    return UnsavableWork::goesAtClosing(UnsavableWork::newTeam(teamTyped(), japanese),
                                        UnsavableWork::afterPairingWhy(lateEntryCaption(), japanese), japanese);
}

// True means that the window may go: nothing was typed, saving was declined, or the team was
// stored. A refused entry gives false, with the cursor at the box to correct where the refusal
// names one.
bool NewTeamWindow::confirmClose()
{
    if (!holdsTypedTeam())
        return true;
    // The form is brought to the front before the question, so the organiser sees which team it is
    // about.
    show();
    raise();
    activateWindow();
    if (!savesWorkAtClosing(m_prompter, m_catalogue))
        return true;
    // A team saved at closing is only pre-registered, even if Enroll had been chosen before.
    m_entryMode = EntryMode::PreRegister;
    return enterNewTeam();
}

bool NewTeamWindow::enterNewTeam()
{
    // Pre Register and Enroll are offered only before round 1 is paired:
    // their choice, waiting for Enter or a closing's OK, is checked as their
    // click would be now.
    if (m_entryMode != EntryMode::None && m_teams.isRoundPaired()) {
        const bool japanese = m_catalogue.language() == MessageCatalogue::Japanese;
        m_prompter.beep();
        m_prompter.message(0, OvertakenWork::newTeamAfterPairing(teamTyped(), lateEntryCaption(), japanese),
                           Prompter::Icon::Exclamation);
        showRecords();
        m_name->setFocus();
        return false;
    }
    NewTeamEntry entry;
    entry.name = m_name->text();
    entry.country = m_country->text();
    // isHidden asks about the box itself, while isVisible would also be false whenever the whole
    // window is not shown. A hidden flag counts as "0", whatever text it still holds.
    entry.proFlag = m_proFlag->isHidden() ? QStringLiteral("0") : m_proFlag->text();
    for (int seat = 0; seat < 3; ++seat) {
        entry.pin[seat] = m_pin[seat]->text();
        entry.firstName[seat] = m_first[seat]->text();
        entry.lastName[seat] = m_last[seat]->text();
    }
    // The entry passes two checks, and the second is made only when the team is to be stored. Both
    // come before addPreRegisteredTeam, so a refusal leaves nothing stored.
    TeamEntryRefusal refusal = m_teams.checkNewTeam(entry, false);
    if (!refusal.isRefused() && m_entryMode == EntryMode::None)
        return false; // Enter by itself only checks the form
    if (!refusal.isRefused())
        refusal = m_teams.checkNewTeam(entry, true);
    if (refusal.isRefused()) {
        if (refusal.beep)
            m_prompter.beep();
        // The order matters: text that cannot be stored is reported first, then a number somebody
        // already holds, with the holder named, and only then the general texts of showRefusal.
        if (!refusal.unstorable.isEmpty())
            m_prompter.message(0, RegistrationMessages::cannotStoreText(m_catalogue, refusal.unstorable),
                               Prompter::Icon::Exclamation);
        else if (refusal.message == 1002)
            m_prompter.message(1002,
                               m_teams.players().pinHolderText(refusal.pinHolder, m_catalogue.message(1002),
                                                               m_catalogue.message(780), true),
                               Prompter::Icon::Exclamation);
        else
            showRefusal(refusal);
        using Field = TeamEntryRefusal::Field;
        QLineEdit *box = nullptr;
        switch (refusal.field) {
        case Field::TeamName:
            box = m_name;
            break;
        case Field::Country:
            box = m_country;
            break;
        case Field::ProFlag:
            box = m_proFlag;
            break;
        case Field::Pin:
            box = m_pin[refusal.seat];
            break;
        case Field::FirstName:
            box = m_first[refusal.seat];
            break;
        case Field::LastName:
            box = m_last[refusal.seat];
            break;
        default:
            break;
        }
        if (box) {
            box->setFocus();
            // The text the files cannot hold stands selected, to be typed over.
            if (!refusal.unstorable.isEmpty())
                box->selectAll();
        }
        return false;
    }
    const Result<int> stored = m_teams.addPreRegisteredTeam(entry);
    // On failure the form stays open with its text and its mode, so Enter tries the same again.
    if (!stored.ok()) {
        m_prompter.message(stored.failure().messageNumber, stored.failure().detail);
        return false;
    }
    // The disk holds the team now: the form goes before the team window goes
    // on with it, so that whatever becomes of the enrollment, the team
    // cannot be stored a second time from here. The team window tells what
    // the enrollment comes to, and lists the team as the files hold it.
    const std::function<void(int, bool)> goOn = m_stored;
    const bool enroll = m_entryMode == EntryMode::Enroll;
    close();
    if (goOn)
        goOn(stored.value(), enroll);
    return true;
}

} // namespace scv
