#include "windows/sanctioning/EventNumbersWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/ClosingStops.h"
#include "sanctioning/SanctioningNumber.h"
#include "session/ProgramContext.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"
#include "standings/NumberPicture.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace scv {

EventNumbersWindow::EventNumbersWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_session(session)
{
    setObjectName(QStringLiteral("multievent"));
    setAttribute(Qt::WA_DeleteOnClose);
    const bool japanese = m_main.context().language == 2;
    const MessageCatalogue &c = m_main.catalogue();
    setWindowTitle(japanese ? c.message(1632) : QStringLiteral("Sanctioning Number by round"));
    resize(twips(4965), twips(6195));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setFont(QFont(QStringLiteral("Courier New"), 10, QFont::Bold));
    m_newNumber = new QLineEdit(this);
    m_newNumber->setObjectName(QStringLiteral("Text1"));
    m_newNumber->setMaxLength(12);
    m_fromRound = new QLineEdit(this);
    m_fromRound->setObjectName(QStringLiteral("Text2"));
    m_fromRound->setMaxLength(2);
    m_playoff = new QLineEdit(this);
    m_playoff->setObjectName(QStringLiteral("Text3"));
    m_playoff->setMaxLength(12);
    for (QLineEdit *edit : {m_newNumber, m_playoff}) {
        connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
            if (text.contains(u'"')) {
                edit->setText(QString(text).replace(u'"', u'\''));
                edit->setModified(true); // still the organiser's typing
            }
        });
    }
    auto *exit = new QPushButton(captionIn(japanese, c.message(652), QStringLiteral("E&xit")), this);
    exit->setObjectName(QStringLiteral("Command2"));
    auto *update = new QPushButton(captionIn(japanese, c.message(1631), QStringLiteral("&Update")), this);
    update->setObjectName(QStringLiteral("Command1"));
    auto *info = new QPushButton(captionIn(japanese, c.message(1013), QStringLiteral("&Info")), this);
    info->setObjectName(QStringLiteral("Command3"));
    setDefaultButton(update);
    setExitButton(exit);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_list, 0, 0, 1, 4);
    grid->addWidget(new QLabel(japanese ? c.message(1633) : QStringLiteral("Change to Sanctioning number:"), this), 1,
                    0);
    grid->addWidget(m_newNumber, 1, 1);
    m_fromRoundLabel = new QLabel(japanese ? c.message(1358) : QStringLiteral("From round"), this);
    grid->addWidget(m_fromRoundLabel, 1, 2);
    grid->addWidget(m_fromRound, 1, 3);
    grid->addWidget(new QLabel(japanese ? c.message(395) : QStringLiteral("Playoff Sanctioning Number:"), this), 2, 0);
    grid->addWidget(m_playoff, 2, 1);
    grid->addWidget(exit, 3, 0);
    grid->addWidget(update, 3, 1);
    grid->addWidget(info, 3, 2);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(update, &QPushButton::clicked, this, [this] { (void)updateRoundEventNumbers(); });
    connect(info, &QPushButton::clicked, this, [this] { m_main.showInfo(m_main.catalogue().message(1615)); });

    m_session.requestUnload({QStringLiteral("frmZRLFile"), QStringLiteral("frmZRLreport")});
    // The file found marks the event as multi-format in this window only:
    // the header says so once an Update writes it.
    m_file = EventNumbers::readAsWritten(m_session.data().files.eventNumbers, m_main.context().codec);
    if (m_file)
        m_playoff->setText(m_file->playoff());
    m_playoffSettled = m_playoff->text();
    showNumbers();
    m_newNumber->setFocus();
}

EventNumbers EventNumbersWindow::numbersNow() const
{
    const TournamentData &td = m_session.data();
    const int rounds = td.header.rounds;
    if (m_file)
        return m_file->forRounds(rounds);
    EventNumbers numbers(rounds);
    for (int r = 1; r <= rounds; ++r)
        numbers.setEntry(r, td.header.sanctioningNumber);
    return numbers;
}

void EventNumbersWindow::showRecords()
{
    // evch.dat is this window's alone: it holds what the window read or last
    // saved, whatever an action refused since. Read again while a save is
    // neither finished nor put back, it would show numbers that may not
    // stand. The header's number and the rounds are the records'.
    showNumbers();
}

void EventNumbersWindow::showNumbers()
{
    const TournamentData &td = m_session.data();
    const EventNumbers numbers = numbersNow();
    // A file without round 1's number leaves the rounds to the header's.
    const bool ownNumbers = m_file && !m_file->entry(1).isEmpty();
    m_list->clear();
    for (int r = 1; r <= numbers.rounds(); ++r)
        m_list->addItem(roundLine(r, ownNumbers ? numbers.entry(r) : td.header.sanctioningNumber));
    if (!numbers.playoff().isEmpty())
        m_list->addItem(playoffLine(numbers.playoff()));
    else if (td.playoffSize() > 0)
        m_list->addItem(playoffLine(numbers.playoffNumber(td.header.sanctioningNumber)));
}

QString EventNumbersWindow::roundLine(int round, const QString &number) const
{
    const MessageCatalogue &c = m_main.catalogue();
    return c.message(41) + NumberPicture::at(QString::number(round), 3) + QStringLiteral(": ") + c.message(514) + u' ' +
           number;
}

QString EventNumbersWindow::playoffLine(const QString &number) const
{
    const MessageCatalogue &c = m_main.catalogue();
    return QStringLiteral("Playoff") + QString(qMax(0, 8 - int(c.message(41).length())), u' ') + QStringLiteral(": ") +
           c.message(514) + u' ' + number;
}

bool EventNumbersWindow::holdsTypedNumbers() const
{
    return m_newNumber->isModified() || m_fromRound->isModified() || m_playoff->isModified();
}

bool EventNumbersWindow::confirmClose()
{
    if (!m_session.isOpen() || !holdsTypedNumbers())
        return true;
    if (!savesWorkAtClosing(m_main.prompter(), m_main.catalogue()))
        return true; // the typed numbers go with the window, nothing written
    // A check that stops or a refused write keeps the window, and the closing stops.
    return updateRoundEventNumbers();
}

void EventNumbersWindow::closeEvent(QCloseEvent *event)
{
    // Exit, the close box and the program's closings ask about numbers
    // typed and not updated first (the closings of the tournament and the
    // program have asked already, before any window closed).
    if (!mayClose()) {
        event->ignore();
        return;
    }
    FormBase::closeEvent(event);
}

bool EventNumbersWindow::updateRoundEventNumbers()
{
    Prompter &prompter = m_main.prompter();
    TournamentData &td = m_session.mutableData();
    const int rounds = td.header.rounds;
    QString number = m_newNumber->text();
    QString playoff = m_playoff->text();
    // Nothing typed since the boxes showed the numbers: nothing to write.
    if (number.isEmpty() && m_fromRound->text().isEmpty() && playoff == m_playoffSettled)
        return true;
    const bool numberOk = number.isEmpty() || SanctioningNumber::isValidForRound(number);
    const bool playoffOk = playoff.isEmpty() || SanctioningNumber::isValidForRound(playoff);
    if (!numberOk || !playoffOk) {
        prompter.beep();
        prompter.message(1634, m_main.catalogue().message(1634), Prompter::Icon::Exclamation);
        (numberOk ? m_playoff : m_newNumber)->setFocus();
        return false;
    }
    if (!number.isEmpty() && !number.at(0).isDigit()) {
        number = number.toUpper();
        m_newNumber->setText(number);
    }
    if (!playoff.isEmpty() && !playoff.at(0).isDigit()) {
        playoff = playoff.toUpper();
        m_playoff->setText(playoff);
    }
    int from = 0;
    if (!number.isEmpty()) {
        // Update stops here by the focus alone (and a beep beyond the
        // rounds); a closing says what the box takes.
        const bool japanese = m_main.context().language == 2;
        const QString need =
            ClosingStops::wholeNumber(ClosingStops::boxName(m_fromRoundLabel->text()), 1, rounds, japanese);
        if (!SanctioningNumber::isNumeric(m_fromRound->text()) || m_fromRound->text().toDouble() < 1) {
            ClosingStops::tellAtClosing(prompter, need, japanese);
            m_fromRound->setFocus();
            return false;
        }
        from = int(m_fromRound->text().toDouble());
        if (from > rounds) {
            prompter.beep();
            ClosingStops::tellAtClosing(prompter, need, japanese);
            m_fromRound->setFocus();
            return false;
        }
    } else if (SanctioningNumber::isNumeric(m_fromRound->text())) {
        from = int(m_fromRound->text().toDouble());
    }
    // What was typed here is laid onto the numbers as they stand now (the
    // header's number of every round without a file, the rounds as many as
    // the tournament has now). They take effect once evch.dat and the header
    // are on disk, as one unit; refused, the list and the boxes stay as they
    // were.
    EventNumbers numbers = numbersNow();
    const FileVariant multiBefore = td.header.multiSanctioned;
    if (from > 0) {
        for (int r = from; r <= rounds; ++r)
            numbers.setEntry(r, number);
    }
    numbers.setEntry(rounds + 1, playoff.trimmed());
    const QString path = td.files.eventNumbers;
    SaveUnit unit(m_session);
    Status saved = Status::success();
    const int multi = numbers.isMultiFormat() ? 1 : 0;
    const bool keepsFile = numbers.entry(1).isEmpty() || multi == 1;
    if (keepsFile)
        saved = numbers.write(m_session.files(), path, m_main.context().codec);
    else
        saved = m_session.files().removeFile(path);
    // The header is written only when the marking changes: a value that
    // already reads as the one due stays as the header holds it.
    if (td.header.multiSanctioned.toNumber() != multi)
        td.header.multiSanctioned = FileVariant::fromNumber(multi);
    if (saved && !(td.header.multiSanctioned == multiBefore))
        saved = m_session.saveHeader();
    if (saved)
        saved = unit.commit();
    if (!saved) {
        td.header.multiSanctioned = multiBefore;
        prompter.message(saved.failure().messageNumber, saved.failure().detail, Prompter::Icon::Critical);
        return false;
    }
    m_file.reset();
    if (keepsFile)
        m_file = numbers;
    showNumbers();
    m_newNumber->clear();
    m_fromRound->clear();
    for (QLineEdit *box : {m_newNumber, m_fromRound, m_playoff})
        box->setModified(false);
    m_playoffSettled = m_playoff->text();
    m_newNumber->setFocus();
    return true;
}

} // namespace scv
