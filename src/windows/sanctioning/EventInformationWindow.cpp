#include "windows/sanctioning/EventInformationWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/ClosingStops.h"
#include "common/CountryTable.h"
#include "common/EventFormats.h"
#include "common/MembershipNumbers.h"
#include "common/OvertakenWork.h"
#include "common/UnsavableWork.h"
#include "files/FieldText.h"
#include "files/SequentialText.h"
#include "files/TournamentFiles.h"
#include "files/TournamentRecords.h"
#include "ports/Clock.h"
#include "registration/ClanCodes.h"
#include "registration/RegistrationMessages.h"
#include "sanctioning/FormatTable.h"
#include "sanctioning/JudgeList.h"
#include "sanctioning/RegionTable.h"
#include "sanctioning/SanctioningNumber.h"
#include "session/ProgramContext.h"
#include "session/ProgramSettings.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/ItemViewKeys.h"
#include "windows/common/Prompter.h"
#include "windows/common/SavedMeanwhileQuestion.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <utility>

namespace scv {

namespace {

constexpr int CodeRole = Qt::UserRole;
constexpr int ThreeJudgeNumber = 33333;

QString trimmedRight(const QString &text)
{
    QString t = text;
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

bool numeric(const QString &text)
{
    return SanctioningNumber::isNumeric(text);
}

double valueOf(const QString &text)
{
    return SequentialText::numericValue(text).value_or(0);
}

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    // A typed or pasted double quote becomes an apostrophe, a line break or tab a blank.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString fixed = FieldText::cleaned(text);
        if (fixed != text) {
            const int pos = edit->cursorPosition();
            edit->setText(fixed);
            edit->setCursorPosition(pos);
        }
    });
    return edit;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

EventInformationWindow::EventInformationWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_session(session)
{
    setObjectName(QStringLiteral("cstaff"));
    setAttribute(Qt::WA_DeleteOnClose);
    const bool japanese = m_main.context().language == 2;
    setWindowTitle(japanese ? m_main.catalogue().menuCaption(41)
                            : QStringLiteral("ZRL Electronic Reporting Information"));
    resize(twips(7860), twips(6600));

    auto *grid = new QGridLayout;
    int row = 0;
    auto label = [&](const QString &english, int message) {
        return new QLabel(japanese && message > 0 ? msg(message) : english, this);
    };
    m_number = lineEdit(this, "Text6", 12);
    QLabel *numberCaption = label(QStringLiteral("Sanctioning #"), 1164);
    grid->addWidget(numberCaption, row, 0);
    grid->addWidget(m_number, row++, 1, 1, 3);
    m_formatCode = lineEdit(this, "Text20", 2);
    m_formatCode->setReadOnly(true);
    m_formatCode->setToolTip(msg(1179));
    m_formatName = lineEdit(this, "Text7");
    m_formatName->setReadOnly(true);
    m_formatName->setToolTip(msg(1174));
    grid->addWidget(label(QStringLiteral("Format"), 787), row, 0);
    grid->addWidget(m_formatCode, row, 1);
    grid->addWidget(m_formatName, row++, 2, 1, 2);
    m_country = lineEdit(this, "Text2", 3);
    QLabel *countryCaption = label(QStringLiteral("Country Code"), 902);
    grid->addWidget(countryCaption, row, 0);
    grid->addWidget(m_country, row++, 1);
    m_date = lineEdit(this, "Text15", 8);
    auto *todayButton = button(this, "cmdToday", captionIn(japanese, msg(117), QStringLiteral("&Today !")));
    QLabel *dateCaption = label(QStringLiteral("Event Date  mm/dd/yy"), 1131);
    grid->addWidget(dateCaption, row, 0);
    grid->addWidget(m_date, row, 1);
    grid->addWidget(todayButton, row++, 2);
    m_name = lineEdit(this, "Text3", 50);
    QLabel *nameCaption = label(QStringLiteral("Event Name"), 60);
    grid->addWidget(nameCaption, row, 0);
    grid->addWidget(m_name, row++, 1, 1, 3);
    m_city = lineEdit(this, "Text9");
    QLabel *cityCaption = label(QStringLiteral("Event City"), 1480);
    grid->addWidget(cityCaption, row, 0);
    grid->addWidget(m_city, row++, 1, 1, 3);
    m_region = lineEdit(this, "Text11", 3);
    auto *regionLabel = label(QStringLiteral("Region"), 56);
    regionLabel->setObjectName(QStringLiteral("lblRegion"));
    regionLabel->installEventFilter(this);
    m_region->installEventFilter(this);
    m_postal = lineEdit(this, "Text16", 5);
    grid->addWidget(regionLabel, row, 0);
    grid->addWidget(m_region, row, 1);
    QLabel *postalCaption = label(QStringLiteral("Postal Code"), 104);
    grid->addWidget(postalCaption, row, 2);
    grid->addWidget(m_postal, row++, 3);
    m_address1 = lineEdit(this, "Text12", 50);
    QLabel *address1Caption = label(QStringLiteral("Event Address 1"), 0);
    grid->addWidget(address1Caption, row, 0);
    grid->addWidget(m_address1, row++, 1, 1, 3);
    m_address2 = lineEdit(this, "Text14", 50);
    QLabel *address2Caption = label(QStringLiteral("Event Address 2"), 0);
    grid->addWidget(address2Caption, row, 0);
    grid->addWidget(m_address2, row++, 1, 1, 3);
    m_swap = button(this, "Command4", {});
    m_deck = button(this, "Command1", {});
    QLabel *swapCaption = label(QStringLiteral("Sealed Deck Swap:"), 1166);
    grid->addWidget(swapCaption, row, 0);
    grid->addWidget(m_swap, row, 1);
    QLabel *deckCaption = label(QStringLiteral("Deck Verification:"), 1165);
    grid->addWidget(deckCaption, row, 2);
    grid->addWidget(m_deck, row++, 3);
    m_level = lineEdit(this, "Text5", 1);
    m_level->setReadOnly(true);
    m_level->setToolTip(msg(1176));
    m_level->installEventFilter(this);
    m_threeJudges = button(this, "Command3", {});
    QLabel *levelCaption = label(QStringLiteral("Rules Enforcement Level (REL) :"), 1167);
    grid->addWidget(levelCaption, row, 0);
    grid->addWidget(m_level, row, 1);
    QLabel *threeJudgesCaption = label(QStringLiteral("Three Judge System:"), 1171);
    grid->addWidget(threeJudgesCaption, row, 2);
    grid->addWidget(m_threeJudges, row++, 3);
    m_prize = lineEdit(this, "Text8", 6);
    m_prize->setAlignment(Qt::AlignRight);
    m_prize->setToolTip(msg(1509));
    QLabel *prizeCaption = label(QStringLiteral("Prize Money Paid US$"), 1168);
    grid->addWidget(prizeCaption, row, 0);
    grid->addWidget(m_prize, row++, 1);
    grid->addWidget(new QLabel(japanese ? msg(44) : QStringLiteral("Pin"), this), row, 1);
    grid->addWidget(new QLabel(msg(34), this), row++, 2);
    m_organizerNumber = lineEdit(this, "Text13", 8);
    m_organizerNumber->setToolTip(msg(1175));
    m_organizerName = lineEdit(this, "Text4");
    m_organizerName->setToolTip(msg(1178));
    QLabel *organizerCaption = label(QStringLiteral("Coordinator"), 1169);
    grid->addWidget(organizerCaption, row, 0);
    grid->addWidget(m_organizerNumber, row, 1);
    grid->addWidget(m_organizerName, row++, 2, 1, 2);
    m_judgeNumber = lineEdit(this, "Text10", 8);
    m_judgeNumber->setToolTip(msg(1175));
    m_judgeName = lineEdit(this, "Text1");
    m_judgeName->setToolTip(msg(1177));
    QLabel *judgeCaption = label(QStringLiteral("Head Judge"), 623);
    grid->addWidget(judgeCaption, row, 0);
    grid->addWidget(m_judgeNumber, row, 1);
    grid->addWidget(m_judgeName, row++, 2, 1, 2);

    // The boxes whose text the header keeps, under the captions they stand by.
    m_textBoxes = {{m_number, numberCaption},
                   {m_country, countryCaption},
                   {m_date, dateCaption},
                   {m_name, nameCaption},
                   {m_city, cityCaption},
                   {m_region, regionLabel},
                   {m_postal, postalCaption},
                   {m_address1, address1Caption},
                   {m_address2, address2Caption},
                   {m_prize, prizeCaption},
                   {m_organizerNumber, organizerCaption},
                   {m_organizerName, organizerCaption},
                   {m_judgeNumber, judgeCaption},
                   {m_judgeName, judgeCaption}};
    // Every box the header fills, by the caption that names it in a question.
    for (const auto &[box, caption] : std::as_const(m_textBoxes))
        m_captions.insert(box, caption->text());
    m_captions.insert(m_swap, swapCaption->text());
    m_captions.insert(m_deck, deckCaption->text());
    m_captions.insert(m_level, levelCaption->text());
    m_captions.insert(m_threeJudges, threeJudgesCaption->text());
    for (QString &caption : m_captions) {
        caption = caption.trimmed();
        while (caption.endsWith(u':'))
            caption = caption.chopped(1).trimmed();
    }

    m_formats = new QListWidget(this);
    m_formats->setObjectName(QStringLiteral("List2"));
    m_regionList = new QListWidget(this);
    m_regionList->setObjectName(QStringLiteral("List1"));
    m_regionList->hide();
    auto *right = new QVBoxLayout;
    right->addWidget(m_formats);
    right->addWidget(new QLabel(japanese ? msg(1173) : QStringLiteral("DblClick"), this));
    right->addWidget(m_regionList);

    auto *cancel = button(this, "cmdCancel", captionIn(japanese, msg(650), QStringLiteral("&Cancel")));
    m_cancelButton = cancel;
    m_saveButton = button(this, "cmdSave", captionIn(japanese, msg(668), QStringLiteral("&Save and Exit")));
    auto *countryCodes =
        button(this, "cmdCountryCodes", captionIn(japanese, msg(517), QStringLiteral("C&ountry Codes")));
    auto *info = button(this, "cmdInfo", captionIn(japanese, msg(1013), QStringLiteral("&Info")));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cancel, m_saveButton, countryCodes, info})
        buttons->addWidget(b);
    setDefaultButton(m_saveButton);
    setExitButton(cancel);

    auto *top = new QHBoxLayout;
    top->addLayout(grid, 3);
    top->addLayout(right, 2);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(buttons);

    // The organiser's own Cancel (and Escape) drops what the window holds,
    // unasked: the format the arrow keys stopped at is not chosen on the way
    // out either (its choice would close other windows first).
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_formatHighlighted = false;
        m_dropping = true;
        if (!close())
            m_dropping = false;
    });
    connect(m_saveButton, &QPushButton::clicked, this, [this] {
        if (saveEventInfo())
            close();
    });
    connect(info, &QPushButton::clicked, this, &EventInformationWindow::showInfo);
    connect(countryCodes, &QPushButton::clicked, this,
            [this] { m_main.showInfo(CountryTable::table().displayLines().join(QStringLiteral("\r\n"))); });
    connect(todayButton, &QPushButton::clicked, this, &EventInformationWindow::today);
    connect(m_deck, &QPushButton::clicked, this, [this] { toggleYesNo(m_deck); });
    connect(m_swap, &QPushButton::clicked, this, [this] { toggleYesNo(m_swap); });
    connect(m_threeJudges, &QPushButton::clicked, this, &EventInformationWindow::toggleThreeJudges);
    connect(m_country, &QLineEdit::textChanged, this, &EventInformationWindow::countryChanged);
    connect(m_postal, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty() && !numeric(text))
            m_postal->clear();
    });
    // A format is chosen by a click on it (a double-click is its first
    // click). The arrow keys walk the list asking nothing at each step: the
    // entry they stop at is chosen as its click would choose it once the
    // organiser settles on it (Enter, the keyboard leaving the list for
    // another box of this window, or the window's save).
    connect(m_formats, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *current) { m_formatHighlighted = current != nullptr; });
    connect(m_formats, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_formatHighlighted = false;
        chooseAgain(item);
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // The mouse pressed on Cancel takes the keyboard before its click:
        // that leaves the list for no box, and chooses nothing.
        const bool pressingCancel = now == m_cancelButton && QApplication::mouseButtons() != Qt::NoButton;
        if (old == m_formats && now != nullptr && now != m_formats && !pressingCancel && !m_dropping &&
            isAncestorOf(now))
            takeHighlightedFormat();
    });
    m_formats->installEventFilter(this);
    connect(m_regionList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        m_region->setText(item->text().left(2));
        m_regionList->hide();
    });
    returnActsAsDoubleClick(m_regionList);

    const QList<EventFormatEntry> entries =
        eventFormatEntries([this](int n) { return msg(n); }, m_session.data().header.twoRoleScoring);
    for (const EventFormatEntry &entry : entries) {
        auto *item = new QListWidgetItem(entry.text, m_formats);
        item->setData(CodeRole, entry.code);
    }
    // The format names are read whole: the list is as wide as the longest,
    // and the window grows to hold it.
    m_formats->setMinimumWidth(m_formats->sizeHintForColumn(0) + 2 * m_formats->frameWidth() +
                               m_formats->verticalScrollBar()->sizeHint().width());
    resize(size().expandedTo(sizeHint()));
    m_session.requestUnload({QStringLiteral("frmZRLFile")});
    fillFields();
    showInfo();
    m_number->setFocus();
}

QString EventInformationWindow::msg(int number) const
{
    return m_main.catalogue().message(number);
}

void EventInformationWindow::showInfo()
{
    m_main.showInfo(msg(1479));
}

bool EventInformationWindow::isNo(const QPushButton *b) const
{
    return trimmedRight(b->text()) == trimmedRight(msg(179));
}

QList<QPair<QWidget *, QString>> EventInformationWindow::recordTexts(const TournamentHeader &h) const
{
    const QString country =
        (h.country.length() == 2 || h.country.length() == 3) && !numeric(h.country) ? h.country.toUpper() : QString();
    // A ZIP code shows its five digits, the leading zeros included; the
    // postal code of another two-letter country is not asked for.
    const QString postal = h.postalCode.toString();
    const bool us = h.country.trimmed().compare(QStringLiteral("US"), Qt::CaseInsensitive) == 0;
    QString postalText = us ? h.zipCode() : (postal == QStringLiteral("0") ? QString() : postal);
    const QString shownCountry = country.trimmed();
    if (shownCountry.length() == 2 && shownCountry != QStringLiteral("US"))
        postalText.clear();
    QString formatName;
    for (int i = 0; i < m_formats->count() && h.formatCode > 0; ++i) {
        if (m_formats->item(i)->data(CodeRole).toInt() == h.formatCode)
            formatName = m_formats->item(i)->text();
    }
    const double organizer = h.organizerNumber.toNumber();
    // The country comes before the region and the postal code, whose boxes
    // a change of country empties.
    return {
        {m_deck, h.deckVerification},
        {m_threeJudges, h.headJudgeNumber.toNumber() == ThreeJudgeNumber ? QStringLiteral("Yes") : msg(179)},
        {m_swap, h.sealedDeckSwap},
        {m_judgeName, h.headJudgeName},
        {m_country, country},
        {m_number, h.sanctioningNumber},
        {m_date, h.eventDate.length() == 8 ? h.eventDate : QStringLiteral("0")},
        {m_name, h.name},
        {m_city, h.city},
        {m_region, h.region},
        {m_postal, postalText},
        {m_address1, h.address1},
        {m_address2, h.address2},
        {m_level, h.enforcementLevel >= 1 && h.enforcementLevel <= 5 ? QString::number(h.enforcementLevel)
                                                                     : QStringLiteral("1")},
        {m_prize, QString::number(h.prizeMoney)},
        {m_organizerNumber, organizer > 0 ? h.organizerNumber.toString() : QString()},
        {m_organizerName, h.organizerName},
        {m_judgeNumber, h.headJudgeNumber.toNumber() > 999 ? h.headJudgeNumber.toString() : QString()},
        {m_formatCode, QStringLiteral("%1").arg(h.formatCode, 2, 10, QLatin1Char('0'))},
        {m_formatName, formatName},
    };
}

void EventInformationWindow::fillFields()
{
    TournamentData &td = m_session.mutableData();
    const LocalSettings &local = m_main.context().localSettings;
    // The organiser's country, for a tournament without one, is saved at once.
    const TournamentHeader &h = td.header;
    if (!((h.country.length() == 2 || h.country.length() == 3) && !numeric(h.country)) &&
        local.defaultCountry().length() == 2 && !numeric(local.defaultCountry())) {
        const QString stored = td.header.country;
        td.header.country = local.defaultCountry();
        SaveUnit unit(m_session);
        Status saved = m_session.saveHeader();
        if (saved)
            saved = unit.commit();
        if (!saved) {
            // The box offers it all the same, for Save and Exit to write.
            td.header.country = stored;
            m_main.prompter().message(0, saved.failure().detail, Prompter::Icon::Critical);
        }
    }
    for (const auto &[box, text] : recordTexts(td.header))
        m_shown.show(box, text);
    // What the window offers beyond the records is the organiser's to save
    // or drop, like anything typed: the header stays as saved.
    if (!numeric(local.defaultCountry()) && local.defaultCountry().length() == 2 && m_country->text().isEmpty())
        m_country->setText(local.defaultCountry());
    if (h.headJudgeNumber.toNumber() == ThreeJudgeNumber) {
        TournamentFiles::countPlayerStatus(td);
        if (td.playerCount() - h.deletedCount > 16) {
            m_threeJudges->setText(msg(179));
            m_judgeNumber->clear();
            m_judgeName->setText(QStringLiteral(" "));
        }
    }
    if (h.organizerNumber.toNumber() < 999 && valueOf(local.organizerNumber()) > 999)
        m_organizerNumber->setText(FileVariant::fromNumber(valueOf(local.organizerNumber())).toString());
    if (h.organizerName.length() < 3 && local.organizerName().length() > 2)
        m_organizerName->setText(local.organizerName());
    const QString country = m_country->text().trimmed().toUpper();
    if (country.length() == 2 && country != QStringLiteral("US"))
        m_postal->setEnabled(false);
    m_regionList->hide();
    takeUntouchedTexts();
}

void EventInformationWindow::takeUntouchedTexts()
{
    m_untouched.clear();
    for (const auto &[box, text] : recordTexts(m_session.data().header))
        m_untouched.insert(box, ShownTexts::textOf(box));
}

bool EventInformationWindow::holdsChangedWork() const
{
    if (m_pick || holdsHighlightedFormat())
        return true;
    // A box showing what the window offered beyond the records (the
    // organiser's defaults) holds no change of his until he changes it.
    for (auto it = m_untouched.cbegin(); it != m_untouched.cend(); ++it) {
        if (m_shown.isTouched(it.key()) && ShownTexts::textOf(it.key()) != it.value())
            return true;
    }
    return false;
}

void EventInformationWindow::showRecords()
{
    if (!m_session.isOpen())
        return;
    // The boxes the organiser left as they were show what another window
    // saved; what was typed (and a format picked) stays for Save and Exit.
    QList<QPair<QWidget *, QString>> following;
    for (const auto &[box, text] : recordTexts(m_session.data().header)) {
        if (!m_shown.isTouched(box) && ShownTexts::textOf(box) != text)
            following.append({box, text});
    }
    bool countryFollowed = false;
    for (const auto &[box, text] : std::as_const(following)) {
        countryFollowed = countryFollowed || box == m_country;
        m_shown.show(box, text);
    }
    if (countryFollowed)
        m_regionList->hide();
}

bool EventInformationWindow::settleSavedMeanwhile()
{
    QList<RecordedBox> boxes;
    for (const auto &[box, text] : recordTexts(m_session.data().header)) {
        // The format follows its own pick, checked again as it is saved; a
        // box showing what the window offered beyond the records (the
        // organiser's defaults) holds no change of his.
        const auto untouched = m_untouched.constFind(box);
        if (box == m_formatCode || box == m_formatName ||
            (untouched != m_untouched.constEnd() && ShownTexts::textOf(box) == *untouched))
            continue;
        boxes << RecordedBox{box, text, m_captions.value(box)};
    }
    const std::optional<QList<RecordedBox>> kept = scv::settleSavedMeanwhile(
        m_main.prompter(), m_shown, boxes, m_main.catalogue().language() == MessageCatalogue::Japanese);
    if (!kept)
        return false;
    for (const RecordedBox &box : *kept) {
        m_shown.show(box.box, box.recordsText);
        if (box.box == m_country)
            m_regionList->hide();
    }
    return true;
}

TournamentHeader EventInformationWindow::pendingHeader() const
{
    TournamentHeader h = m_session.data().header;
    if (m_pick)
        applyChangedFields(HeaderLayout, m_pick->base, m_pick->mine, h);
    return h;
}

void EventInformationWindow::countryChanged()
{
    const QString country = m_country->text().trimmed();
    if (RegionTable::hasRegions(country)) {
        fillRegionList();
        m_regionList->show();
    } else {
        m_region->clear();
        m_regionList->hide();
    }
    m_postal->setEnabled(country.compare(QStringLiteral("US"), Qt::CaseInsensitive) == 0);
}

void EventInformationWindow::fillRegionList()
{
    m_regionList->hide();
    m_regionList->clear();
    m_regionList->addItems(RegionTable::entries(m_country->text()));
}

bool EventInformationWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_formats && event->type() == QEvent::KeyPress) {
        // Enter in the format list chooses the entry, as its click does; the
        // window's Save and Exit is not pressed by it.
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)) {
            m_formatHighlighted = false;
            chooseAgain(m_formats->currentItem());
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == m_region || watched->objectName() == QStringLiteral("lblRegion"))) {
        countryChanged();
    } else if (watched == m_level &&
               (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const int level = m_level->text().toInt() + 1;
        m_level->setText(QString::number(level > 5 ? 1 : level));
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

void EventInformationWindow::toggleYesNo(QPushButton *b)
{
    if (!isNo(b)) {
        b->setText(msg(179));
        return;
    }
    if (b == m_swap && !FormatTable::hasSealedDeckSwap(pendingHeader().formatCode)) {
        m_main.prompter().message(1414, msg(1414), Prompter::Icon::Information);
        return;
    }
    b->setText(QStringLiteral("Yes"));
}

void EventInformationWindow::toggleThreeJudges()
{
    if (isNo(m_threeJudges)) {
        TournamentData &td = m_session.mutableData();
        TournamentFiles::countPlayerStatus(td);
        if (td.playerCount() - td.header.deletedCount > 16) {
            m_main.prompter().beep();
            m_main.prompter().message(1505, msg(1505), Prompter::Icon::Exclamation);
            return;
        }
        m_threeJudges->setText(QStringLiteral("Yes"));
        m_judgeNumber->setText(QString::number(ThreeJudgeNumber));
        m_judgeName->setText(msg(1171));
        return;
    }
    m_threeJudges->setText(msg(179));
    if (m_judgeNumber->text().trimmed() == QString::number(ThreeJudgeNumber)) {
        m_judgeNumber->setText(QStringLiteral("0"));
        m_judgeName->setText(QStringLiteral(" "));
    }
}

void EventInformationWindow::today()
{
    const QString now = m_session.clock().now().date().toString(QStringLiteral("MM/dd/yy"));
    const QString typed = m_date->text();
    if (typed.length() == 8 && typed != now &&
        m_main.prompter().message(1616, msg(1616), Prompter::Icon::Question, Prompter::Buttons::OkCancel) !=
            Prompter::Answer::Ok)
        return;
    m_date->setText(now);
}

void EventInformationWindow::refuse(QWidget *focus, int message, const QString &suffix)
{
    m_main.prompter().beep();
    m_main.prompter().message(message, msg(message) + suffix, Prompter::Icon::Exclamation);
    focus->setFocus();
}

void EventInformationWindow::stopAt(QWidget *focus, const QString &need)
{
    m_main.prompter().beep();
    ClosingStops::tellAtClosing(m_main.prompter(), need, isJapanese());
    focus->setFocus();
}

QString EventInformationWindow::captionOf(const QLineEdit *box) const
{
    for (const auto &[edit, caption] : m_textBoxes) {
        if (edit == box)
            return ClosingStops::boxName(caption->text());
    }
    return {};
}

bool EventInformationWindow::isJapanese() const
{
    return m_main.context().language == 2;
}

bool EventInformationWindow::refusesUnstorableText()
{
    for (const auto &[box, caption] : std::as_const(m_textBoxes)) {
        const QString typed = box->text().trimmed();
        if (FieldText::canHold(m_main.context().codec, typed))
            continue;
        m_main.prompter().beep();
        m_main.prompter().message(0,
                                  RegistrationMessages::cannotStoreTextIn(m_main.catalogue(), caption->text(), typed),
                                  Prompter::Icon::Exclamation);
        box->setFocus();
        return true;
    }
    return false;
}

bool EventInformationWindow::saveEventInfo()
{
    const bool japanese = m_main.context().language == MessageCatalogue::Japanese;
    // The window is for a sanctioned tournament, as its opening requires:
    // made not sanctioned beside it, the tournament takes none of its work
    // (a number, a format that would rank it), and the window keeps it.
    if (m_session.data().header.sanctioned != 1) {
        if (!holdsChangedWork())
            return true;
        m_main.prompter().beep();
        m_main.prompter().message(21, msg(21) + QStringLiteral("\r") + OvertakenWork::windowOvertaken(japanese),
                                  Prompter::Icon::Information);
        return false;
    }
    // Text the tournament's files cannot hold is refused in its box, named
    // as the window shows it, before anything is checked or changed.
    if (refusesUnstorableText())
        return false;
    // The entry the keyboard stopped at is chosen first, as its click would
    // choose it.
    takeHighlightedFormat();
    // A format picked before the tournament went on in another window is
    // checked again as its pick would be checked now.
    if (!pickStillApplies())
        return false;
    // What another window saved after it was changed here is not replaced
    // without a word: the organiser chooses.
    if (!settleSavedMeanwhile())
        return false;
    TournamentData &td = m_session.mutableData();
    ProgramContext &context = m_main.context();
    Prompter &prompter = m_main.prompter();
    // What the window saves is built on copies: a refusal, of a check or of
    // the disk, leaves the records and the organiser's defaults as they are.
    LocalSettings local = context.localSettings;
    const auto changed = [this](const QWidget *box) { return m_shown.isTouched(box); };

    // 1. Players may have enrolled meanwhile: the three-judge system is
    // refused as its click now is, the head judge shown as saved, and the
    // window stays for the head judge to be typed.
    m_session.requestUnload({QStringLiteral("frmSpillere"), QStringLiteral("vis_sp")});
    if (TournamentFiles::countPlayerStatus(td) > 16 && !isNo(m_threeJudges)) {
        // The head judge shows as saved, as opening shows it now.
        for (const auto &[box, text] : recordTexts(td.header)) {
            if (box == m_threeJudges || box == m_judgeNumber || box == m_judgeName)
                m_shown.show(box, text);
        }
        if (!isNo(m_threeJudges)) {
            m_threeJudges->setText(msg(179));
            m_judgeNumber->clear();
            m_judgeName->setText(QStringLiteral(" "));
        }
        prompter.beep();
        prompter.message(
            1505, msg(1505) + QStringLiteral("\r") + OvertakenWork::settingOvertaken(msg(1171).trimmed(), japanese),
            Prompter::Icon::Exclamation);
        m_judgeNumber->setFocus();
        m_judgeNumber->selectAll();
        return false;
    }
    // What the organiser changed here is laid onto the header as it is now:
    // a box left as it was keeps what the records hold, whoever saved it.
    TournamentHeader h = pendingHeader();
    // 2. Sanctioning number.
    QString number = m_number->text().trimmed();
    if (number.startsWith(u'w')) {
        number[0] = u'W';
        m_number->setText(number);
    }
    if (h.twoRoleScoring == 0 && !SanctioningNumber::isValidForEvent(number)) {
        refuse(m_number, 170);
        return false;
    }
    // 3.
    const QString country = m_country->text().trimmed().toUpper();
    // The code box takes no typing: a format is chosen in the list.
    if (m_formatCode->text().toInt() == 0) {
        stopAt(m_formats, ClosingStops::formatNotChosen(japanese));
        return false;
    }
    if (country.length() < 2 || !isCountryCode(country)) {
        stopAt(m_country, ClosingStops::countryCode(captionOf(m_country), japanese));
        return false;
    }
    if (!numeric(m_prize->text())) {
        stopAt(m_prize, ClosingStops::number(captionOf(m_prize), japanese));
        return false;
    }
    if (m_city->text().trimmed().length() < 2) {
        stopAt(m_city, ClosingStops::characters(captionOf(m_city), 2, japanese));
        return false;
    }
    // 4.
    const bool judgeChanged = changed(m_judgeNumber) || changed(m_judgeName) || changed(m_threeJudges);
    if (judgeChanged)
        h.headJudgeName = m_judgeName->text().trimmed();
    if (changed(m_organizerName))
        h.organizerName = m_organizerName->text().trimmed();
    if (changed(m_number))
        h.sanctioningNumber = number.isEmpty() ? QStringLiteral(" ") : number;
    h.tiebreakerSystem = FormatTable::tiebreakerSystemFor(h.formatCode, h.tiebreakerSystem, h.singleElimination);
    if (changed(m_deck))
        h.deckVerification = m_deck->text().trimmed();
    // 5. Head judge.
    const QString judge = m_judgeNumber->text().trimmed();
    if (judge.length() == 8 && !isValidMembershipNumber(judge)) {
        refuse(m_judgeNumber, 1043);
        return false;
    }
    if (judgeChanged) {
        if (judge.length() >= 4 && judge.length() <= 7) {
            m_judgeNumber->setText(completeMembershipNumber(judge));
        } else if (judge.length() != 8) {
            m_judgeNumber->clear();
            m_judgeName->clear();
            h.headJudgeNumber = FileVariant::fromNumber(0);
            h.headJudgeName.clear();
        }
        if (trimmedRight(m_threeJudges->text()) == trimmedRight(msg(178))) {
            h.headJudgeNumber = FileVariant::fromNumber(ThreeJudgeNumber);
            m_judgeNumber->setText(QString::number(ThreeJudgeNumber));
        } else {
            h.headJudgeNumber = FileVariant::fromNumber(valueOf(m_judgeNumber->text()));
        }
    }
    // 6.
    if (changed(m_swap))
        h.sealedDeckSwap = m_swap->text().trimmed();
    if (changed(m_level))
        h.enforcementLevel = m_level->text().toInt();
    if (changed(m_prize))
        h.prizeMoney = std::int32_t(std::lround(valueOf(m_prize->text())));
    // 7. Coordinator.
    const QString organizer = m_organizerNumber->text().trimmed();
    if (organizer.length() == 8 && !isValidMembershipNumber(organizer)) {
        refuse(m_organizerNumber, 1043);
        return false;
    }
    if (organizer != QString::number(ThreeJudgeNumber) && organizer.length() >= 4 && organizer.length() <= 7)
        m_organizerNumber->setText(completeMembershipNumber(organizer));
    else if (!organizer.isEmpty() && organizer.length() <= 3) {
        stopAt(m_organizerNumber, ClosingStops::membershipNumber(captionOf(m_organizerNumber), japanese));
        return false;
    }
    if (changed(m_organizerNumber))
        h.organizerNumber = FileVariant::fromNumber(valueOf(m_organizerNumber->text()));
    // 8.
    if (changed(m_city)) {
        h.city = m_city->text().trimmed();
        if (h.city.length() < 2)
            h.city = QStringLiteral(" ");
    }
    local.at(1, 5) = SettingValue{h.city, false};
    // 9. Date.
    QString date = m_date->text().trimmed();
    if (date.length() < 8)
        date = QStringLiteral("0");
    if (changed(m_date))
        h.eventDate = date;
    bool dateWrong = true;
    bool otherYear = false;
    if (date.length() == 8) {
        const int month = date.left(2).toInt();
        const int day = date.mid(3, 2).toInt();
        dateWrong = !numeric(date.left(2)) || month < 1 || month > 12 || !numeric(date.mid(3, 2)) || day < 1 ||
                    day > 31 || date.at(2) != u'/' || date.at(5) != u'/';
        const QString year = m_session.clock().now().date().toString(QStringLiteral("yy"));
        if (valueOf(date.right(2)) != valueOf(year) || !numeric(date.right(2))) {
            otherYear = true;
            dateWrong = false;
        }
    }
    if (dateWrong)
        prompter.message(648, msg(648), Prompter::Icon::Information);
    // 10.
    if (changed(m_name)) {
        h.name = m_name->text().trimmed();
        if (h.name.isEmpty())
            h.name = (m_formatName->text().trimmed() + u' ' + m_date->text().trimmed()).trimmed();
        if (h.name.isEmpty())
            h.name = QStringLiteral(" ");
    }
    // 11.
    if (m_address1->text().trimmed().length() < 3) {
        refuse(m_address1, 161);
        return false;
    }
    if (changed(m_address1))
        h.address1 = m_address1->text().trimmed();
    local.at(1, 4) = SettingValue{h.address1, false};
    // 12.
    if (changed(m_country)) {
        h.country = country;
        if (numeric(country) || country.length() < 2)
            h.country = QStringLiteral(" ");
    }
    if (!numeric(country) && country.length() >= 2 && country.length() <= 3)
        local.at(1, 3) = SettingValue{country, false};
    if (changed(m_address2))
        h.address2 = m_address2->text().length() < 3 ? QStringLiteral(" ") : m_address2->text();
    local.at(2, 4) = SettingValue{h.address2, false};
    // 13. Region.
    QString region = m_region->text().trimmed();
    if (RegionTable::hasRegions(country)) {
        if (!region.isEmpty() && region.length() != 2 && region.length() != 3) {
            stopAt(m_region, ClosingStops::regionCode(captionOf(m_region), japanese));
            return false;
        }
        if (!region.isEmpty()) {
            fillRegionList();
            if (!RegionTable::isRegionOf(country, region)) {
                if (prompter.message(1668, msg(1668), Prompter::Icon::Question, Prompter::Buttons::YesNo) ==
                    Prompter::Answer::Yes) {
                    m_regionList->show();
                    return false;
                }
                m_region->clear();
                region.clear();
            }
        }
    }
    if (changed(m_region) || changed(m_country))
        h.region = region.toUpper();
    local.at(2, 3) = SettingValue{h.region, false};
    // 14. Postal code.
    const QString postal = m_postal->text();
    if (country == QStringLiteral("US") && (postal.length() != 5 || !numeric(postal))) {
        stopAt(m_postal, ClosingStops::usPostalCode(captionOf(m_postal), japanese));
        return false;
    }
    if (changed(m_postal))
        h.postalCode = numeric(postal) ? FileVariant::fromNumber(valueOf(postal)) : FileVariant::fromText(postal);
    local.at(2, 5) = SettingValue{postal, numeric(postal)};
    // 15. The organiser's defaults.
    if (valueOf(m_organizerNumber->text()) > 999)
        local.at(1, 2) = SettingValue{m_organizerNumber->text().trimmed(), true};
    if (m_organizerName->text().length() >= 3)
        local.at(2, 2) = SettingValue{m_organizerName->text(), false};
    // 16. The header and the players as one unit, and only what changed:
    // the window acts on what the disk holds, and the settings file follows
    // the tournament's files.
    h.useClanCodes = FormatTable::isClanCodeFormat(h.formatCode) ? 1 : 0;
    NumberedList<PlayerRecord> players = td.players;
    bool playersChanged = false;
    if (h.useClanCodes == 1) {
        for (int n = 1; n <= players.count(); ++n) {
            if (isClanCode(players[n].code))
                continue;
            players[n].code = QString::fromLatin1(NotReportedClanCode);
            playersChanged = true;
        }
    }
    if (h != td.header || playersChanged) {
        const TournamentHeader headerBefore = td.header;
        const NumberedList<PlayerRecord> playersBefore = td.players;
        const JudgeIdentities judgesBefore = td.judgeIdentities;
        td.header = h;
        // A head judge whose number or name was corrected here stays who he
        // is for the windows that hold him; another one is someone else.
        JudgeList::followJudges(td.judgeIdentities, JudgeList::headJudgeOf(headerBefore), JudgeList::headJudgeOf(h));
        m_session.identifyRecords();
        SaveUnit unit(m_session);
        Status saved = m_session.saveHeader();
        if (saved && playersChanged) {
            td.players = players;
            saved = m_session.savePlayers();
        }
        if (saved)
            saved = unit.commit();
        if (!saved) {
            td.header = headerBefore;
            td.players = playersBefore;
            td.judgeIdentities = judgesBefore;
            prompter.message(saved.failure().messageNumber, saved.failure().detail, Prompter::Icon::Critical);
            return false;
        }
    }
    // What the boxes show now stands in the records.
    m_pick.reset();
    m_shown.settleAll();
    takeUntouchedTexts();
    context.localSettings = local;
    // Kept on purpose: a settings file that cannot be written does not stop the save.
    (void)ProgramSettings::saveLocalSettings(context);
    // The records read as a reopening would read them with the organiser's
    // default country now set: a player without a country takes it in the
    // open views at once, and the next save of the players writes it.
    m_session.followDefaultCountry();
    // 17.
    if (otherYear)
        prompter.message(649, msg(649), Prompter::Icon::Information);
    if (dateWrong) {
        m_date->setFocus();
        return false;
    }
    // Saved for a closing, the window goes with the others.
    if (h.multiSanctioned.toNumber() == 1 && m_openNumbers && !m_savingToClose)
        m_openNumbers();
    return true;
}

QString EventInformationWindow::unsavableWork() const
{
    // The window is for a sanctioned tournament: made private, it takes
    // nothing of what was changed here.
    if (m_dropping || !m_session.isOpen() || m_session.data().header.sanctioned == 1 || !holdsChangedWork())
        return {};
    const bool japanese = isJapanese();
    return UnsavableWork::goesAtClosing(UnsavableWork::eventInformation(japanese),
                                        UnsavableWork::eventInformationWhy(japanese), japanese);
}

bool EventInformationWindow::confirmClose()
{
    if (m_dropping || !m_session.isOpen() || !holdsChangedWork())
        return true;
    if (!savesWorkAtClosing(m_main.prompter(), m_main.catalogue()))
        return true; // the work goes with the window, nothing written
    m_savingToClose = true;
    const bool saved = saveEventInfo();
    m_savingToClose = false;
    return saved;
}

void EventInformationWindow::closeEvent(QCloseEvent *event)
{
    // Closed by anything but its own buttons, the window asks about its
    // work first (the closings of the tournament and the program have
    // asked already, before any window closed).
    if (!mayClose()) {
        event->ignore();
        return;
    }
    m_main.closeInfoWindow();
    FormBase::closeEvent(event);
}

} // namespace scv
