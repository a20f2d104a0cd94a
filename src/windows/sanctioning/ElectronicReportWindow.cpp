#include "windows/sanctioning/ElectronicReportWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/ClosingStops.h"
#include "common/CountryTable.h"
#include "common/MembershipNumbers.h"
#include "common/SavedMeanwhile.h"
#include "files/AtomicFileWriter.h"
#include "files/SaveMessages.h"
#include "files/SequentialText.h"
#include "ports/Clock.h"
#include "ports/ReportUploader.h"
#include "sanctioning/ElectronicReport.h"
#include "sanctioning/EventNumbers.h"
#include "sanctioning/FormatTable.h"
#include "sanctioning/SanctioningNumber.h"
#include "sanctioning/UploadMessages.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <optional>

namespace scv {

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit *box(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// The program's uploader, watched for the turn to the alternative endpoint:
// the label beside the upload reads "Alternative URL" from the moment the
// alternative is probed, as the organiser waits on it.
class EndpointWatch : public ReportUploader
{
public:
    EndpointWatch(ReportUploader &uploader, const UploadEndpoints &endpoints, QLabel &label)
        : m_uploader(uploader), m_endpoints(endpoints), m_label(label)
    {
    }
    Reply probe(const QString &url, const QString &userName) override
    {
        // Two equal addresses: the first probe is the default's.
        const bool first = m_probes++ == 0;
        if (url == m_endpoints.alternativeUrl && (url != m_endpoints.defaultUrl || !first))
            m_label.setText(QStringLiteral("Alternative URL"));
        return m_uploader.probe(url, userName);
    }
    Reply post(const QString &url, const QString &userName, const QByteArray &body) override
    {
        return m_uploader.post(url, userName, body);
    }

private:
    ReportUploader &m_uploader;
    const UploadEndpoints &m_endpoints;
    QLabel &m_label;
    int m_probes = 0;
};

} // namespace

ElectronicReportWindow::ElectronicReportWindow(MainWindow &mainWindow, TournamentSession &session,
                                               ReportUploader &uploader, UploadEndpoints endpoints, QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_session(session), m_uploader(uploader), m_endpoints(std::move(endpoints))
{
    setObjectName(QStringLiteral("frmZRLFile"));
    setAttribute(Qt::WA_DeleteOnClose);
    const bool english = m_main.context().language == 1;
    setWindowTitle(english ? QStringLiteral("ZRL Electronic Reporting") : m_main.catalogue().menuCaption(41));
    resize(twips(6060), twips(5490));

    m_numberLabel = new QLabel(this);
    m_numberLabel->setObjectName(QStringLiteral("Label2"));
    m_part1 = box(this, "Text1", 2);
    m_part2 = box(this, "Text2", 2);
    m_part3 = box(this, "Text3", 6);
    m_online = new QLabel(QStringLiteral("Online"), this);
    m_online->setObjectName(QStringLiteral("Label6"));
    m_online->hide();
    m_coordinator = box(this, "Text8", 8);
    m_password = box(this, "Text9", 25);
    m_password->setEchoMode(QLineEdit::Password);
    m_mask = new QCheckBox(QStringLiteral("&Mask"), this);
    m_mask->setObjectName(QStringLiteral("Check2"));
    m_mask->setChecked(true);
    m_records = new QCheckBox(msg(516), this);
    m_records->setObjectName(QStringLiteral("Check1"));
    m_recordCount = new QLabel(this);
    m_recordCount->setObjectName(QStringLiteral("Label1"));
    m_recordCount->hide();
    m_countryCodes = button(this, "Command3", english ? QStringLiteral("&Country Codes") : msg(517));
    m_countryCodes->setEnabled(false);
    m_log = new QListWidget(this);
    m_log->setObjectName(QStringLiteral("List1"));
    auto *byDate = button(this, "Command6", english ? QStringLiteral("Da&te") : msg(523));
    auto *byEvent = button(this, "Command7", english ? QStringLiteral("E&vent") : msg(514));
    auto *deleteLog = button(this, "Command5", english ? QStringLiteral("&Delete log file ") : msg(532));
    auto *exit = button(this, "Command2", english ? QStringLiteral("E&xit") : msg(652));
    m_makeFile = button(this, "Command8", english ? QStringLiteral("Make &File") : msg(663));
    m_makeFile->setToolTip(msg(1133));
    m_upload = button(this, "Command1", english ? QStringLiteral(" Internet &Upload") : msg(667));
    m_upload->setToolTip(msg(1134));
    auto *info = button(this, "Command4", english ? QStringLiteral("&Info") : msg(1013));
    m_endpointLabel = new QLabel(QStringLiteral("Default URL"), this);
    m_endpointLabel->setObjectName(QStringLiteral("Label5"));
    m_endpointLabel->hide();
    setDefaultButton(m_upload);
    setExitButton(exit);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_numberLabel, 0, 0, 1, 4);
    grid->addWidget(m_part1, 1, 0);
    grid->addWidget(m_part2, 1, 1);
    grid->addWidget(m_part3, 1, 2);
    grid->addWidget(m_online, 1, 3);
    grid->addWidget(new QLabel(english ? QStringLiteral("Coordinator PIN") : msg(1523), this), 2, 0);
    grid->addWidget(m_coordinator, 2, 1);
    grid->addWidget(new QLabel(english ? QStringLiteral("Password") : msg(1522), this), 3, 0);
    grid->addWidget(m_password, 3, 1);
    grid->addWidget(m_mask, 3, 2);
    grid->addWidget(m_records, 4, 0, 1, 3);
    grid->addWidget(m_recordCount, 4, 3);
    grid->addWidget(m_countryCodes, 5, 0);
    grid->addWidget(m_log, 6, 0, 1, 4);
    grid->addWidget(byDate, 7, 0);
    grid->addWidget(byEvent, 7, 1);
    grid->addWidget(deleteLog, 7, 2);
    grid->addWidget(m_endpointLabel, 7, 3);
    grid->addWidget(exit, 8, 0);
    grid->addWidget(m_makeFile, 8, 1);
    grid->addWidget(m_upload, 8, 2);
    grid->addWidget(info, 8, 3);

    connect(m_mask, &QCheckBox::toggled, this, [this](bool masked) {
        // Showing the password is the organiser's explicit choice.
        m_password->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
        m_password->setFocus();
    });
    connect(m_part1, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_online->setVisible(text.startsWith(u'W', Qt::CaseInsensitive));
        if (text.length() == 2 && m_part1->hasFocus() && !m_following)
            m_part2->setFocus();
    });
    connect(m_part2, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.length() == 2 && m_part2->hasFocus() && !m_following)
            m_part3->setFocus();
    });
    connect(m_part3, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.length() == 6 && text.startsWith(u'0'))
            m_part3->setText(text.right(5));
        else if (text.length() == 6)
            m_part1->setFocus();
    });
    connect(m_records, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked && !(m_localPlayers && m_localPlayers())) {
            m_main.prompter().beep();
            m_main.prompter().message(605, msg(605), Prompter::Icon::Information);
            m_records->setChecked(false);
            return;
        }
        m_recordCount->clear();
        m_recordCount->setVisible(checked);
        m_countryCodes->setEnabled(checked);
    });
    connect(m_countryCodes, &QPushButton::clicked, this,
            [this] { m_main.showInfo(CountryTable::table().displayLines().join(QStringLiteral("\r\n"))); });
    connect(byDate, &QPushButton::clicked, this, &ElectronicReportWindow::listUploadLogByDate);
    connect(byEvent, &QPushButton::clicked, this, &ElectronicReportWindow::listUploadLogByEvent);
    connect(deleteLog, &QPushButton::clicked, this, &ElectronicReportWindow::deleteUploadLog);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_makeFile, &QPushButton::clicked, this, &ElectronicReportWindow::makeReportFile);
    connect(m_upload, &QPushButton::clicked, this, &ElectronicReportWindow::uploadReport);
    connect(info, &QPushButton::clicked, this, [this] {
        m_main.showInfo(msg(1433) + QStringLiteral("\r\n\r\n") + msg(1497) + QStringLiteral("\r\n\r\n") + msg(521));
    });

    // Window load.
    m_numberLabel->setText(numberCaption());
    const bool multi = m_session.data().header.multiSanctioned.toNumber() == 1;
    for (QLineEdit *part : {m_part1, m_part2, m_part3})
        part->setReadOnly(multi);
    m_session.requestUnload({QStringLiteral("frmStilling"), QStringLiteral("tsummary")});
    listUploadLogByDate();
    checkReportInfo();
}

QString ElectronicReportWindow::msg(int number) const
{
    return m_main.catalogue().message(number);
}

QString ElectronicReportWindow::numberCaption() const
{
    const TournamentData &td = m_session.data();
    const TournamentHeader &h = td.header;
    const bool english = m_main.context().language == 1;
    QString caption =
        (english ? QStringLiteral("Sanctioning #: ") : msg(1164) + QStringLiteral(": ")) + h.sanctioningNumber;
    if (h.multiSanctioned.toNumber() == 1) {
        if (const auto numbers = EventNumbers::read(td.files.eventNumbers, h.rounds, m_main.context().codec)) {
            for (int n = 2; n <= h.rounds + 1; ++n) {
                if (numbers->entry(n).compare(numbers->entry(n - 1), Qt::CaseInsensitive) != 0)
                    caption += QStringLiteral(", ") + numbers->entry(n);
            }
        }
    }
    return caption;
}

bool ElectronicReportWindow::isNumberChanged() const
{
    return m_shown.isTouched(m_part1) || m_shown.isTouched(m_part2) || m_shown.isTouched(m_part3);
}

void ElectronicReportWindow::showRecords()
{
    if (!m_session.isOpen() || isClosed())
        return;
    // The caption follows the numbers by round too (another window may make
    // the event multi-format, or change a round's number), and so does
    // whether the number is typed here or comes from those numbers.
    const QString caption = numberCaption();
    if (m_numberLabel->text() != caption)
        m_numberLabel->setText(caption);
    const bool multi = m_session.data().header.multiSanctioned.toNumber() == 1;
    for (QLineEdit *part : {m_part1, m_part2, m_part3})
        part->setReadOnly(multi);
    // A number saved elsewhere (Setup, the event information) is the one the
    // report is made under, unless the organiser typed another here.
    const QString number = m_session.data().header.sanctioningNumber;
    if (number == m_shownNumber)
        return;
    m_shownNumber = number;
    const SanctioningNumber::Split split = SanctioningNumber::split(number);
    if (!split.ok || isNumberChanged())
        return;
    // The focus stays where the organiser left it.
    m_numberTypedOver = number;
    m_following = true;
    m_shown.follow(m_part1, split.parts.first);
    m_shown.follow(m_part2, split.parts.second);
    m_shown.follow(m_part3, split.parts.third);
    m_following = false;
}

void ElectronicReportWindow::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void ElectronicReportWindow::stop()
{
    m_makeFileMode = false;
}

bool ElectronicReportWindow::checkReportInfo()
{
    TournamentData &td = m_session.mutableData();
    TournamentHeader &h = td.header;
    // Outside the US the postal code is not reported (the report asks the
    // header's ZIP code only for the US); the header keeps what is saved.
    const bool us = h.country.compare(QStringLiteral("US"), Qt::CaseInsensitive) == 0;
    const QString date = h.eventDate;
    const bool incomplete = h.organizerNumber.toString().length() < 4 || h.formatCode == 0 || h.city.length() < 2 ||
                            h.country.length() < 2 || SanctioningNumber::isNumeric(h.country) || date.length() != 8 ||
                            date.at(2) != u'/' || date.at(5) != u'/' || h.address1.length() < 3 ||
                            h.sanctioningNumber.length() < 6 || (us && h.zipCode().isEmpty());
    if (incomplete) {
        m_main.prompter().beep();
        m_main.prompter().message(797, msg(797), Prompter::Icon::Exclamation);
        m_upload->setEnabled(false);
        m_makeFile->setEnabled(false);
        m_makeFileMode = false;
        return false;
    }
    const SanctioningNumber::Split split = SanctioningNumber::split(h.sanctioningNumber);
    m_shownNumber = h.sanctioningNumber;
    if (split.ok) {
        m_numberTypedOver = h.sanctioningNumber;
        m_shown.show(m_part1, split.parts.first);
        m_shown.show(m_part2, split.parts.second);
        m_shown.show(m_part3, split.parts.third);
        if (!split.shortened.isEmpty()) {
            const QString stored = h.sanctioningNumber;
            h.sanctioningNumber = split.shortened;
            if (const Status saved = m_session.saveHeader(); !saved) {
                // The files keep the number as it was stored.
                h.sanctioningNumber = stored;
                m_main.prompter().beep();
                m_main.prompter().message(
                    0, SaveMessages::notSaved(saved.failure(), m_main.context().language == MessageCatalogue::Japanese),
                    Prompter::Icon::Critical);
            }
        }
    } else {
        m_main.prompter().message(1459, msg(1459) + QStringLiteral("\r\r00-00-000000\r\r") + msg(171),
                                  Prompter::Icon::Information);
    }
    m_coordinator->setText(m_main.context().localSettings.organizerNumber());
    m_recordCount->clear();
    if (m_password->text().isEmpty())
        m_password->setFocus();
    return true;
}

void ElectronicReportWindow::makeReportFile()
{
    m_makeFileMode = true;
    uploadReport();
}

void ElectronicReportWindow::uploadReport()
{
    if (m_uploading)
        return;
    Prompter &prompter = m_main.prompter();
    TournamentData &td = m_session.mutableData();
    TournamentHeader &h = td.header;
    ProgramContext &context = m_main.context();
    const bool japanese = context.language == MessageCatalogue::Japanese;
    // 1. Only a completed tournament is uploaded.
    if (!m_makeFileMode) {
        if (h.rounds != td.roundsCompleted()) {
            prompter.beep();
            prompter.message(1502, msg(1502), Prompter::Icon::Information);
            return stop();
        }
        if (h.twoRoleScoring == 1) {
            prompter.beep();
            prompter.message(0, QStringLiteral("Cipherjack tournaments are not supported for ZRL upload"),
                             Prompter::Icon::Information);
            return stop();
        }
        if (FormatTable::isRetiredFormat(h.formatCode)) {
            prompter.message(305, msg(305), Prompter::Icon::Exclamation);
            return stop();
        }
    }
    // 2. The coordinator.
    const QString coordinator = m_coordinator->text().trimmed();
    m_coordinator->setText(coordinator);
    if (!isValidMembershipNumber(coordinator)) {
        prompter.beep();
        prompter.message(1043, msg(1043), Prompter::Icon::Exclamation);
        m_coordinator->setFocus();
        return stop();
    }
    // 3. and 4. The number from its parts.
    const SanctioningNumber::Parts parts{m_part1->text(), m_part2->text(), m_part3->text()};
    if (const int bad = SanctioningNumber::invalidPart(parts); bad != 0) {
        (bad == 1 ? m_part1 : bad == 2 ? m_part2 : m_part3)->setFocus();
        return stop();
    }
    // A number another window saved after it was typed here is not
    // replaced without a word.
    if (!settleSavedMeanwhile())
        return stop();
    // A number left as the boxes showed it is the one saved, whoever saved
    // it: only a number changed here is written.
    const bool numberChanged = isNumberChanged();
    const QString rebuilt = numberChanged ? SanctioningNumber::rebuild(parts) : h.sanctioningNumber;
    // 5. The password (upload only).
    const QString password = m_password->text().trimmed();
    if (!m_makeFileMode && password.length() < 2) {
        prompter.beep();
        m_password->setFocus();
        return stop();
    }
    // 6. The report carries the number the files hold: a number changed
    // here is written before anything else happens, and a refusal ends the
    // run there.
    const QString stored = h.sanctioningNumber;
    h.sanctioningNumber = rebuilt;
    Status saved = Status::success();
    if (rebuilt != stored) {
        saved = m_session.saveHeader();
        if (saved)
            saved = m_session.settleAction();
    }
    if (!saved) {
        // The records are as the files hold them; the boxes keep what was typed.
        h.sanctioningNumber = stored;
        Failure failure = saved.failure();
        if (failure.detail.isEmpty() && failure.messageNumber != 0)
            failure.detail = msg(failure.messageNumber);
        prompter.beep();
        prompter.message(0, UploadMessages::reportNotMade(failure, m_makeFileMode, japanese), Prompter::Icon::Critical);
        return stop();
    }
    m_shownNumber = h.sanctioningNumber;
    m_numberTypedOver = h.sanctioningNumber;
    for (QLineEdit *part : {m_part1, m_part2, m_part3})
        m_shown.settle(part);
    if (h.multiSanctioned.toNumber() == 0)
        m_numberLabel->setText(msg(1164) + u' ' + h.sanctioningNumber);
    // 7. Names in roman characters for a Japanese interface.
    const LocalPlayersTable *local = m_localPlayers ? m_localPlayers() : nullptr;
    bool useLocalNames = false;
    if (context.japaneseFonts && context.language > 1) {
        if (local) {
            useLocalNames = true;
        } else if (prompter.message(1434, msg(1434), Prompter::Icon::Question, Prompter::Buttons::OkCancel) ==
                   Prompter::Answer::Ok) {
            return stop();
        }
    }
    // 8. Every membership number must be usable. A short number is reported
    // completed; the players' records keep it as the organiser saved it.
    TournamentData reported = td;
    for (int n = 1; n <= reported.playerCount(); ++n) {
        PlayerRecord &p = reported.players[n];
        if (p.status == PlayerStatus::Deleted)
            continue;
        const QString number = p.membershipNumber.toString().trimmed();
        const bool isNumber = SanctioningNumber::isNumeric(number);
        int failure = 0;
        if (isNumber && number.length() == 8) {
            if (!isValidMembershipNumber(number))
                failure = 2;
        } else if (isNumber && number.length() >= 4 && number.length() <= 7) {
            const QString completed = completeMembershipNumber(number);
            if (completed.isEmpty())
                failure = 1;
            else
                p.membershipNumber = FileVariant::fromNumber(completed.toDouble());
        } else {
            failure = 1;
        }
        if (failure != 0) {
            prompter.beep();
            if (failure == 1)
                // The catalogue text already ends with where the invalid numbers are flagged.
                prompter.message(788, msg(788), Prompter::Icon::Exclamation);
            else
                prompter.message(1067, msg(1067), Prompter::Icon::Critical);
            return stop();
        }
    }
    // 10. Where the report goes.
    const QString name = SanctioningNumber::reportFileName(h.sanctioningNumber);
    QString path;
    if (m_makeFileMode) {
        path = prompter.saveFileName(QString(), QDir(context.dataFolder).filePath(name), QString());
        if (path.isEmpty())
            return stop();
    }
    // Building.
    ReportOptions options;
    options.password = m_makeFileMode ? QString() : password;
    options.useLocalNames = useLocalNames;
    options.membershipRecords = m_records->isChecked();
    options.localPlayers = local;
    options.language = context.language;
    options.japaneseFonts = context.japaneseFonts;
    options.versionId = context.versionId;
    options.now = m_session.clock().now();
    options.codec = context.codec;
    // The number the report is made under, for the upload log.
    const QString reportedNumber = h.sanctioningNumber;
    setBusy(true);
    m_reportRun = true;
    const Result<ReportBuild> built = ElectronicReport::build(reported, m_main.catalogue(), options);
    setBusy(false);
    if (!built) {
        prompter.beep();
        const int number = built.failure().messageNumber;
        if (number == ReportFailure::NoLocalPlayers)
            prompter.message(number, msg(number), Prompter::Icon::Critical);
        else if (number == ReportFailure::WrongLocalLayout)
            prompter.message(number, msg(number) + QStringLiteral("\rPlease see the Info screen (F1)"),
                             Prompter::Icon::Critical);
        return stop();
    }
    if (built->membershipSection)
        m_recordCount->setText(QString::number(built->acceptedRecords));
    const Result<QByteArray> bytes = context.codec.encode(ElectronicReport::text(built->lines));
    if (!bytes) {
        // The report holds the upload password: name the line the code page
        // cannot hold, with the password masked, never the whole report.
        QString line;
        for (const QString &candidate : built->lines) {
            if (!context.codec.canEncode(candidate)) {
                line = candidate;
                break;
            }
        }
        if (!options.password.isEmpty())
            line.replace(options.password, QStringLiteral("********"));
        prompter.beep();
        prompter.message(633, line + QStringLiteral("\r") + msg(633), Prompter::Icon::Critical);
        return stop();
    }
    // From the sending to the closing message the run needs the open
    // tournament (its number for the upload log, its log): Exit, Close
    // Tournament and the close boxes asked meanwhile wait for its end.
    std::optional<MainWindow::WaitingWork> waiting;
    if (m_makeFileMode) {
        if (const Status written = AtomicFileWriter::writeBytes(path, bytes.value()); !written) {
            prompter.beep();
            prompter.message(633, written.failure().detail + QStringLiteral("\r") + msg(633), Prompter::Icon::Critical);
            return stop();
        }
    } else {
        // Upload: the report and its body stay in memory; nothing holding the password is written.
        const QByteArray body = ElectronicReport::uploadBody(context.codec.decode(bytes.value()));
        // The exchange waits in a local event loop: the window stays open
        // and takes no second upload until the server has answered.
        waiting.emplace(m_main, UploadMessages::heldUntilAnswered(japanese));
        if (!waiting->settled())
            return stop();
        m_endpointLabel->show();
        setBusy(true);
        m_uploading = true;
        const bool uploadOn = m_upload->isEnabled();
        const bool makeFileOn = m_makeFile->isEnabled();
        // The button pressed loses the focus while it is off; it gets it back.
        const QPointer<QWidget> focus = focusWidget();
        m_upload->setEnabled(false);
        m_makeFile->setEnabled(false);
        EndpointWatch watched(m_uploader, m_endpoints, *m_endpointLabel);
        const ReportUpload::Run run = ReportUpload::send(watched, m_endpoints, coordinator, body, msg(1349), japanese);
        m_uploading = false;
        m_upload->setEnabled(uploadOn);
        m_makeFile->setEnabled(makeFileOn);
        if (!focus.isNull() && focus->isEnabled())
            focus->setFocus();
        setBusy(false);
        m_endpointLabel->setText(QStringLiteral("Default URL"));
        m_endpointLabel->hide();
        for (const ReportUpload::Notice &notice : run.notices) {
            if (notice.beep)
                prompter.beep();
            prompter.message(notice.message,
                             notice.message != 0 && notice.text.isEmpty() ? msg(notice.message) : notice.text,
                             notice.critical ? Prompter::Icon::Critical : Prompter::Icon::Exclamation);
        }
        if (run.outcome != ReportUpload::Outcome::Uploaded)
            return stop();
        prompter.message(
            236, msg(236) + QStringLiteral(",\r") + msg(1353) + run.reference + QStringLiteral("\r\r") + msg(1497),
            Prompter::Icon::Information);
        // The server has the report: a log that cannot take its line is told
        // as such, the success standing.
        const QString line = ReportUpload::logLine(m_session.clock().now().date(), run.reply, reportedNumber);
        const Status uploadLogged = ReportUpload::appendLog(context.dataFolder, line, context.codec);
        const Status logged = m_session.appendLog(QStringLiteral("ZRL Electronic Reporting uploaded "));
        if (!uploadLogged || !logged) {
            // Each refusal's reason is its first line; after the tournament
            // log's comes the sentence that it lacks lines, then the lines,
            // which the message says in its own words.
            QStringList reasons;
            QStringList lacking;
            for (const Status *status : {&uploadLogged, &logged}) {
                if (*status)
                    continue;
                const Failure &failure = status->failure();
                const QString detail = failure.detail.isEmpty() ? msg(failure.messageNumber) : failure.detail;
                const QString reason = detail.section(QLatin1Char('\r'), 0, 0);
                if (!reasons.contains(reason))
                    reasons.append(reason);
                if (status == &logged)
                    lacking = detail.section(QLatin1Char('\r'), 2).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
            }
            const QString text = UploadMessages::logsNotWritten(
                !uploadLogged, !logged, reasons.join(QStringLiteral("; ")), run.reference, lacking, japanese);
            prompter.beep();
            prompter.message(0, text, Prompter::Icon::Exclamation);
        }
    }
    // 13. The closing message.
    QString closing;
    if (m_makeFileMode)
        closing = msg(1132) + path + QStringLiteral("\r");
    closing += QString::number(built->matchLines) + msg(237);
    if (built->byeLines > 0)
        closing += QStringLiteral(" + ") + QString::number(built->byeLines) + QStringLiteral(" byes");
    if (built->acceptedRecords > 0 || built->rejectedRecords > 0)
        closing += QStringLiteral("\r\r") + QString::number(built->acceptedRecords) + msg(1457) + u'\r' +
                   QString::number(built->rejectedRecords) + msg(312);
    m_makeFileMode = false;
    listUploadLogByDate();
    prompter.message(0, closing, Prompter::Icon::Information);
}

void ElectronicReportWindow::showLogList(const QStringList &lines)
{
    m_makeFileMode = false;
    m_log->clear();
    if (lines.isEmpty())
        m_log->addItem(msg(238));
    else
        m_log->addItems(lines);
}

void ElectronicReportWindow::listUploadLogByDate()
{
    showLogList(ReportUpload::listByDate(m_main.context().dataFolder, m_main.context().codec));
}

void ElectronicReportWindow::listUploadLogByEvent()
{
    showLogList(ReportUpload::listByEvent(m_main.context().dataFolder, m_main.context().codec));
}

void ElectronicReportWindow::deleteUploadLog()
{
    m_makeFileMode = false;
    Prompter &prompter = m_main.prompter();
    if (prompter.message(374, msg(374), Prompter::Icon::Question, Prompter::Buttons::OkCancel, {},
                         Prompter::Answer::Cancel) != Prompter::Answer::Ok)
        return;
    if (const Status removed = AtomicFileWriter::removeFile(ReportUpload::logFile(m_main.context().dataFolder));
        !removed) {
        prompter.beep();
        prompter.message(238, msg(238), Prompter::Icon::Critical);
        // The list goes on showing what the log holds.
        listUploadLogByDate();
        return;
    }
    showLogList({});
}

bool ElectronicReportWindow::saveTypedNumber()
{
    const SanctioningNumber::Parts parts{m_part1->text(), m_part2->text(), m_part3->text()};
    if (const int bad = SanctioningNumber::invalidPart(parts); bad != 0) {
        // The report's own buttons stop here with a beep; a closing says
        // which part is wrong.
        m_main.prompter().beep();
        const bool japanese = m_main.context().language == MessageCatalogue::Japanese;
        ClosingStops::tellAtClosing(m_main.prompter(), ClosingStops::sanctioningNumberPart(bad, japanese), japanese);
        (bad == 1 ? m_part1 : bad == 2 ? m_part2 : m_part3)->setFocus();
        return false;
    }
    if (!settleSavedMeanwhile())
        return false;
    // Kept as the other window saved it: nothing of the boxes to write.
    if (!isNumberChanged())
        return true;
    TournamentHeader &h = m_session.mutableData().header;
    const QString stored = h.sanctioningNumber;
    h.sanctioningNumber = SanctioningNumber::rebuild({m_part1->text(), m_part2->text(), m_part3->text()});
    Status saved = Status::success();
    if (h.sanctioningNumber != stored) {
        saved = m_session.saveHeader();
        if (saved)
            saved = m_session.settleAction();
    }
    if (!saved) {
        // The records are as the files hold them; the boxes keep what was typed.
        h.sanctioningNumber = stored;
        m_main.prompter().beep();
        m_main.prompter().message(
            0, SaveMessages::notSaved(saved.failure(), m_main.context().language == MessageCatalogue::Japanese),
            Prompter::Icon::Critical);
        return false;
    }
    m_shownNumber = h.sanctioningNumber;
    m_numberTypedOver = h.sanctioningNumber;
    m_numberLabel->setText(numberCaption());
    for (QLineEdit *part : {m_part1, m_part2, m_part3})
        m_shown.settle(part);
    return true;
}

bool ElectronicReportWindow::settleSavedMeanwhile()
{
    const QString now = m_session.data().header.sanctioningNumber;
    const QString typed = SanctioningNumber::rebuild({m_part1->text(), m_part2->text(), m_part3->text()});
    if (!isNumberChanged() || now == m_numberTypedOver || now == typed)
        return true;
    const bool japanese = m_main.context().language == MessageCatalogue::Japanese;
    const SavedMeanwhile::Choice choice =
        SavedMeanwhile::ask(m_main.prompter(), {SavedMeanwhile::Field{msg(1164).trimmed(), now, typed}}, japanese);
    if (choice == SavedMeanwhile::Choice::Stop) {
        m_part3->setFocus();
        return false;
    }
    m_numberTypedOver = now;
    const SanctioningNumber::Split split = SanctioningNumber::split(now);
    if (choice == SavedMeanwhile::Choice::Keep && split.ok) {
        // The other window's number stands, and the boxes show it.
        m_following = true;
        m_shown.show(m_part1, split.parts.first);
        m_shown.show(m_part2, split.parts.second);
        m_shown.show(m_part3, split.parts.third);
        m_following = false;
    }
    return true;
}

bool ElectronicReportWindow::confirmClose()
{
    if (m_uploading || !m_session.isOpen() || !isNumberChanged())
        return true;
    if (!savesWorkAtClosing(m_main.prompter(), m_main.catalogue()))
        return true; // the typed number goes with the window, nothing written
    // A part that does not check or a refused write keeps the window, and
    // the closing stops.
    return saveTypedNumber();
}

void ElectronicReportWindow::closeEvent(QCloseEvent *event)
{
    // Closing now would pull the window from under the waiting upload: the
    // close follows the upload's end.
    const QPointer<QWidget> frame(qobject_cast<QMdiSubWindow *>(parentWidget()));
    const QPointer<QWidget> window(this);
    if (m_uploading && m_main.holdWhileWorkWaits(QStringLiteral("frmZRLFile"), [frame, window] {
            if (QWidget *closing = frame.isNull() ? window.data() : frame.data())
                closing->close();
        })) {
        event->ignore();
        return;
    }
    // Exit, the close box and the program's closings ask about a number
    // typed and not saved first (the closings of the tournament and the
    // program have asked already, before any window closed).
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // The work file marks the window's last run as finished; a window that
    // made no report has no run to mark and writes nothing.
    if (m_reportRun) {
        const QDir folder(m_main.context().dataFolder);
        (void)AtomicFileWriter::writeLines(folder.filePath(QStringLiteral("qpnwork2")),
                                           {QStringLiteral("\"Finished\"")}, m_main.context().codec);
        QFile::remove(folder.filePath(QStringLiteral("qpnwork")));
    }
    m_main.closeInfoWindow();
    FormBase::closeEvent(event);
}

} // namespace scv
