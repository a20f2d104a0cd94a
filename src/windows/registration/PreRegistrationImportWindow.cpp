/*
 * Lets the organiser describe a text file of pre-registrations with a few option controls and then
 * reads that file into the open tournament. The constructor builds the controls, has applyDefaults
 * preset or hide them from the tournament's header, and ties their clicks together. From then on
 * options() turns the controls into one value, used both for the layout text and for the import.
 * The import parses the whole file first, then closes the windows showing the old records, and
 * only then changes data and files under a ChangeTransaction and a SaveUnit, so that a failure can
 * be put back.
 */
#include "windows/registration/PreRegistrationImportWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "results/EnrollmentRestart.h"
#include "session/ChangeTransaction.h"
#include "session/ProgramContext.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"
#include "windows/common/CloseNamedWindows.h"
#include "windows/common/CommandRefusal.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace scv {

// The main window and the session are kept as references, so both must outlive this window.
PreRegistrationImportWindow::PreRegistrationImportWindow(MainWindow &mainWindow, TournamentSession &session,
                                                         QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_session(session)
{
    setObjectName(QStringLiteral("frmSpildisk"));
    // Qt deletes the window after an accepted close, so a plain pointer kept to it elsewhere goes
    // stale.
    setAttribute(Qt::WA_DeleteOnClose);
    const MessageCatalogue &c = m_main.catalogue();
    setFixedSize(twips(6780), twips(5800));
    setWindowTitle(c.message(isTeamEvent() ? 1036 : 643));
    // The designed captions, with their access keys, in English; the catalogue's in any other language.
    const bool english = c.language() == MessageCatalogue::English;
    const auto designed = [&c, english](const char *text, int message) {
        return english ? QString::fromLatin1(text) : c.message(message);
    };

    m_layout = new QLabel(this);
    m_layout->setObjectName(QStringLiteral("Label2"));
    m_layout->setFrameShape(QFrame::Box);
    m_layout->setWordWrap(true);
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_layout->setGeometry(twipsRect(120, 120, 6495, 3015));

    // Both radio buttons get this window as parent, which makes Qt treat them as one exclusive
    // pair. That is why options() needs to look at the comma button only.
    auto option = [this](const char *name, const QString &caption, QRect place) {
        auto *b = new QRadioButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        return b;
    };
    m_tab = option("Option2", designed("&Tab Delimited", 1356), twipsRect(120, 3240, 2775, 375));
    m_comma = option("Option1", designed("Co&mma Delimited", 1355), twipsRect(120, 3600, 2895, 375));
    m_tab->setChecked(true);
    auto check = [this](const char *name, const QString &caption, QRect place) {
        auto *b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        return b;
    };
    m_memberLines = check("Check3", QStringLiteral("ZRL file layout"), twipsRect(120, 4080, 2775, 375));
    m_country = check("Check5", QStringLiteral("Country Code included"), twipsRect(3120, 3240, 3495, 255));
    m_proFlag = check("Check4", QStringLiteral("Pro Flag"), twipsRect(3120, 3600, 3495, 255));
    m_byes = check("Check1", c.message(1274), twipsRect(3120, 3960, 3495, 255));
    // Made without a caption because its meaning depends on the tournament; applyDefaults either
    // names it or hides it.
    m_numberOrCode = check("Check2", QString(), twipsRect(3120, 4320, 3495, 255));

    m_defaultCountry = new QLineEdit(this);
    m_defaultCountry->setObjectName(QStringLiteral("Text1"));
    m_defaultCountry->setMaxLength(3);
    m_defaultCountry->setAlignment(Qt::AlignCenter);
    m_defaultCountry->setToolTip(c.message(228));
    m_defaultCountry->setGeometry(twipsRect(120, 4920, 615, 375));
    m_defaultCountryLabel = new QLabel(designed("Default Country Code", 1408), this);
    m_defaultCountryLabel->setObjectName(QStringLiteral("Label1"));
    m_defaultCountryLabel->move(twips(840), twips(5040));

    m_select = new QPushButton(designed("&Select File", 678), this);
    m_select->setObjectName(QStringLiteral("Command1"));
    m_select->setToolTip(c.message(1275));
    m_select->setGeometry(twipsRect(3120, 4920, 2175, 375));
    m_exit = new QPushButton(designed("E&xit", 652), this);
    m_exit->setObjectName(QStringLiteral("Command2"));
    m_exit->setGeometry(twipsRect(5400, 4920, 1215, 375));
    setDefaultButton(m_select);
    setExitButton(m_exit);
    connect(m_select, &QPushButton::clicked, this, &PreRegistrationImportWindow::importPreRegistrationFile);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);

    // Presets come before the first layout text, so what is shown on opening already reflects the
    // hidden and checked boxes.
    applyDefaults();

    // The rules that tie the options together; every click rebuilds the layout text.
    connect(m_memberLines, &QCheckBox::clicked, this, [this](bool on) {
        // Qt emits clicked for a user's click but not for setChecked. The boxes changed here
        // therefore do not run their own handlers, and this handler has to refresh the layout text
        // itself.
        m_byes->setChecked(on);
        m_proFlag->setChecked(on);
        // Only switching on touches the separator and the number-or-code box; switching off leaves
        // both as they are.
        if (on) {
            m_numberOrCode->setChecked(false);
            m_tab->setChecked(true);
        }
        showImportLayout();
    });
    connect(m_proFlag, &QCheckBox::clicked, this, [this] {
        // While the member lines are on, the pro flag cannot be taken off: the click unchecks it
        // and this sets it again.
        if (m_memberLines->isChecked())
            m_proFlag->setChecked(true);
        showImportLayout();
    });
    connect(m_comma, &QRadioButton::clicked, this, [this] {
        // In a team event the comma and the member lines exclude each other: checking the member
        // lines selects the tab, and choosing the comma drops them here.
        if (isTeamEvent())
            m_memberLines->setChecked(false);
        showImportLayout();
    });
    connect(m_tab, &QRadioButton::clicked, this, &PreRegistrationImportWindow::showImportLayout);
    connect(m_country, &QCheckBox::clicked, this, [this] {
        m_proFlag->setChecked(true);
        showImportLayout();
    });
    connect(m_byes, &QCheckBox::clicked, this, &PreRegistrationImportWindow::showImportLayout);
    connect(m_numberOrCode, &QCheckBox::clicked, this, [this] {
        const TournamentData &d = m_session.data();
        // In an individual event with the national team format the box stays checked, as
        // applyDefaults set it; a click that clears it is undone at once.
        if (d.header.teamEvent == 0 && d.roundStatus.nationalTeamFormat == 1)
            m_numberOrCode->setChecked(true);
        showImportLayout();
    });
    showImportLayout();
}

bool PreRegistrationImportWindow::isTeamEvent() const
{
    return m_session.data().header.teamEvent == 1;
}

// The order of the blocks matters, because a later one overrides an earlier one. An individual
// event with country codes first shows the country box, and if it is not sanctioned the next block
// hides it again. Hiding is more than looks: options() leaves a hidden box's field out of the
// record, with one exception for the pro flag.
void PreRegistrationImportWindow::applyDefaults()
{
    const MessageCatalogue &c = m_main.catalogue();
    const TournamentData &d = m_session.data();
    const TournamentHeader &h = d.header;
    const bool sanctioned = h.sanctioned == 1;
    // Of these defaults only the country is used here; the boxes are set from the header below.
    const PreRegistrationImportOptions defaults =
        PreRegistrationImportOptions::defaultsFor(d, m_main.context().localSettings.defaultCountry());
    if (isTeamEvent()) {
        m_country->hide();
        m_byes->hide();
    } else {
        m_memberLines->hide();
        m_country->setVisible(h.useCountryCodes);
    }
    if (sanctioned) {
        m_defaultCountry->setText(defaults.defaultCountry);
    } else {
        m_memberLines->hide();
        m_country->hide();
    }
    if (h.singleElimination || d.roundStatus.draftPods == 1 || !sanctioned)
        m_byes->hide();
    // With pairing on enrollment the shared box takes caption 974 and the pro flag box is left as
    // it was built. Otherwise the pro flag needs both its header flag and a sanctioned tournament.
    if (h.pairingOnEnrollment != 0) {
        m_numberOrCode->setText(c.message(974));
    } else {
        if (h.useProFlag == 1 && sanctioned)
            m_proFlag->setText(c.message(1698));
        else
            m_proFlag->hide();
        // The first header flag that matches names the box. With spreadCodes and useClanCodes both
        // 1 it gets caption 1272, and the clan branch is not reached.
        if (h.spreadCodes == 1) {
            m_numberOrCode->setText(c.message(1272));
            m_numberOrCode->setToolTip(c.message(1271));
        } else if (h.ageModifiedSwiss == 1) {
            m_numberOrCode->setText(c.message(1577));
            m_numberOrCode->setToolTip(c.message(1578));
        } else if (h.useClanCodes == 1) {
            m_numberOrCode->setText(c.message(1580));
            m_numberOrCode->setToolTip(c.message(1579));
        } else {
            m_numberOrCode->hide();
        }
    }
    // This kind of tournament accepts tab-separated files only, so the comma is disabled and the
    // optional fields are taken away.
    if (h.circuitSeededElimination) {
        m_tab->setChecked(true);
        m_comma->setEnabled(false);
        for (QCheckBox *box : {m_memberLines, m_country, m_proFlag, m_byes, m_numberOrCode})
            box->hide();
    }
    if (!isTeamEvent() && d.roundStatus.nationalTeamFormat == 1) {
        m_byes->hide();
        // Checking the box does not show it. If it was hidden above, options() still reports it as
        // off.
        m_numberOrCode->setChecked(true);
        m_tab->setChecked(true);
    }
    if (!h.useCountryCodes) {
        m_defaultCountry->hide();
        m_defaultCountryLabel->hide();
    }
}

// The isClosed test matters because a closed window lives on until Qt deletes it and may still be
// called. A refusal closes through closeEvent, just as when the organiser leaves.
void PreRegistrationImportWindow::showRecords()
{
    if (isClosed())
        return;
    if (refuseByCommandRules(QStringLiteral("mnu_pld"), m_session, m_main.prompter(), m_main.catalogue()))
        close();
}

// Uses isHidden rather than isVisible because the constructor calls this before the window is on
// screen. At that moment isVisible would be false for each box, while isHidden tells only what
// applyDefaults hid.
PreRegistrationImportOptions PreRegistrationImportWindow::options() const
{
    // A hidden box counts as unchecked.
    auto on = [](const QCheckBox *box) { return !box->isHidden() && box->isChecked(); };
    PreRegistrationImportOptions o;
    o.commaSeparated = m_comma->isChecked();
    o.countryIncluded = on(m_country);
    // With pairing on enrollment the check mark counts even when the box is hidden, unlike the
    // other boxes.
    o.proFlagIncluded = m_session.data().header.pairingOnEnrollment != 0 ? m_proFlag->isChecked() : on(m_proFlag);
    o.numberOrCode = on(m_numberOrCode);
    o.byesIncluded = on(m_byes);
    o.memberLines = on(m_memberLines);
    o.defaultCountry = m_defaultCountry->text().trimmed();
    return o;
}

QString PreRegistrationImportWindow::layoutText() const
{
    return m_layout->text();
}

// Reads the controls through options(), so a handler must finish changing the boxes before calling
// this.
void PreRegistrationImportWindow::showImportLayout()
{
    m_layout->setText(displayText(PreRegistrationImport::layoutText(m_session.data(), options(), m_main.catalogue(),
                                                                    m_main.context().japaneseFonts)));
}

// Until the records are replaced further down, every early return leaves the tournament's
// pre-registrations untouched and this window open, so the organiser can correct the options or
// pick another file.
void PreRegistrationImportWindow::importPreRegistrationFile()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    // The trimmed text is written back so that the field shows exactly what the import will use.
    m_defaultCountry->setText(m_defaultCountry->text().trimmed());
    const QString path = prompter.openFileName(c.message(678), m_session.data().dataFolder,
                                               QStringLiteral("Text files (*.txt *.csv);;All files (*)"));
    // An empty path means the file dialog was cancelled, which needs no message.
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompter.beep();
        prompter.message(0, file.errorString(), Prompter::Icon::Exclamation);
        return;
    }
    const TextCodec &codec = m_main.context().codec;
    const QString text = PreRegistrationImport::decode(file.readAll(), codec);
    // The lambda is called on the spot so that the BusyScope ends with the parsing, before any
    // message is shown.
    auto read = [&] {
        const BusyScope busy(prompter);
        return PreRegistrationImport::read(m_session.data(), text, options(), m_main.context().japaneseFonts, codec);
    }();
    if (!read.ok()) {
        const Failure &f = read.failure();
        prompter.beep();
        QString message = c.message(f.messageNumber);
        // Message 973 ends with the tournament's capacity: if playerCapacity is 128, "128" is
        // appended to the catalogue's text.
        if (f.messageNumber == 973)
            message += QString::number(m_session.data().header.playerCapacity);
        if (!f.detail.isEmpty())
            message += QStringLiteral("\r\n\r\n") + f.detail;
        prompter.message(f.messageNumber, message, Prompter::Icon::Exclamation);
        // Failure 137 sends the organiser to the default country field for another try.
        if (f.messageNumber == 137)
            m_defaultCountry->setFocus();
        return;
    }
    const PreRegistrationImportResult &result = read.value();
    // A file with no accepted record closes no other window and replaces nothing; it goes straight
    // to the summary.
    if (result.accepted() > 0 && !closeWindowsShowingThem())
        return;
    QString erasedText;
    if (result.accepted() > 0) {
        // The new pre-registrations, and when the tournament starts afresh the
        // enrollment they replace, are one unit written before anything is
        // told or logged; a refusal leaves the records and files as they were
        // and the window open for another try.
        TournamentData &d = m_session.mutableData();
        ChangeTransaction change(m_session);
        // Both lists are copied before either is cleared, whichever kind the file holds, so that
        // the failure branch can assign them back without asking which one was changed.
        const NumberedList<PreRegisteredTeam> oldTeams = d.preRegisteredTeams;
        const NumberedList<PreRegistration> oldPreRegistrations = d.preRegistrations;
        // Starting afresh applies to individual pre-registrations only; a team file never erases
        // the enrollment.
        const bool afresh = m_startAfresh && !result.teams;
        int erased = 0;
        Status saved = Status::success();
        {
            // The inner block destroys the unit before the outcome is examined. Since commit is
            // reached only when each earlier step succeeded, after a failure the unit has ended
            // uncommitted by the time the memory is restored.
            SaveUnit unit(m_session);
            if (result.teams) {
                d.preRegisteredTeams.clear();
                for (const PreRegisteredTeam &team : result.preRegisteredTeams)
                    d.preRegisteredTeams.append(team);
                saved = m_session.savePreRegisteredTeams();
            } else {
                d.preRegistrations.clear();
                for (const PreRegistration &pre : result.players)
                    d.preRegistrations.append(pre);
                saved = m_session.savePreRegistrations();
            }
            // Erasing waits for a successful save, and its own failure goes into the same status,
            // so one check below covers both.
            if (saved.ok() && afresh) {
                const Result<int> erasing = EnrollmentRestart::eraseEnrollment(m_session);
                if (erasing.ok())
                    erased = erasing.value();
                else
                    saved = erasing.failure();
            }
            if (saved.ok())
                saved = unit.commit();
        }
        if (!saved.ok()) {
            // The transaction is restored first and the copied lists are assigned after it, so
            // those copies have the last word. The signal comes last, when listeners can read the
            // restored data.
            change.restore();
            d.preRegisteredTeams = oldTeams;
            d.preRegistrations = oldPreRegistrations;
            emit m_session.dataChanged();
            prompter.beep();
            prompter.message(0, saved.failure().detail, Prompter::Icon::Exclamation);
            return;
        }
        if (afresh) {
            // The request is used up only by a successful import; after a failure it still holds
            // for the next try.
            m_startAfresh = false;
            if (erased > 0)
                erasedText = EnrollmentRestart::erasedNote(erased, c);
        }
        // By now the import is committed, so a log that cannot be written is reported but undoes
        // nothing.
        if (const Status logged = m_session.appendLog(PreRegistrationImport::logText(result)); !logged.ok())
            prompter.message(0, logged.failure().detail, Prompter::Icon::Exclamation);
        m_session.configureMenus();
        m_session.refreshStatus();
    }
    // Also reached when nothing was accepted. The erased note is empty unless at least one
    // enrollment was removed.
    prompter.message(result.teams ? 1598 : 311, PreRegistrationImport::summary(result, c) + erasedText,
                     Prompter::Icon::Information);
    close();
}

// A false result makes the import return before it touches any record. Another window that holds a
// list of pre-registrations would have to be named here too.
bool PreRegistrationImportWindow::closeWindowsShowingThem()
{
    // They are built anew from the imported records when opened again; none
    // may leave later with the list it took before the import.
    return closeNamedWindows(*m_main.mdiArea(), m_session,
                             {QStringLiteral("frmSpillere"), QStringLiteral("vis_sp"), QStringLiteral("frmResult2"),
                              QStringLiteral("frmTeam3")});
}

void PreRegistrationImportWindow::closeEvent(QCloseEvent *event)
{
    // The command closed every window, the status panel included: however
    // the organiser leaves (Exit, Escape, the close box, the end of an
    // import) it comes back, and a team event goes on in the team window.
    // The program closing the window (with the tournament) only takes it away.
    const bool byProgram = property("closedByProgram").toBool() || m_main.isUnloadingWindows() || !m_session.isOpen() ||
                           m_session.requests().closingTournament;
    // The session is known to be open inside this branch, because a closed one counts as closing
    // by the program. The base class gets the event in both cases, after the signal has been sent.
    if (!byProgram) {
        m_session.refreshStatus();
        if (isTeamEvent())
            emit teamWindowWanted();
    }
    FormBase::closeEvent(event);
}

} // namespace scv
