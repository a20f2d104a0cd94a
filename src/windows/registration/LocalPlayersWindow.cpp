/*
 * Edits a text file of local players in a grid: it loads, sorts, searches and saves the list, and
 * hands the list's index to the membership lookup. The rows live in the model's LocalPlayersList.
 * Commands change that list directly, then refresh the model and place the cursor, because the
 * refresh loses it. m_changed decides whether discarding the list needs a question, and
 * m_sortedByName tells the search which order the rows are in. Closing the window takes the local
 * players out of the lookup again.
 */
#include "windows/registration/LocalPlayersWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/ClosingStops.h"
#include "common/CountryTable.h"
#include "common/MembershipNumbers.h"
#include "files/FieldText.h"
#include "registration/MembershipLookup.h"
#include "registration/RegistrationMessages.h"
#include "session/ProgramContext.h"
#include "session/ProgramSettings.h"
#include "session/TournamentSession.h"
#include "windows/common/InfoWindow.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"
#include "windows/registration/LocalPlayersCellEditor.h"
#include "windows/registration/LocalPlayersModel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace scv {

namespace {

bool isDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// The small flag beside the country code box: a pole and a flag with a cross.
QPixmap flagPicture(int size)
{
    // The measures are whole-number fractions of size. At size 16 the pole stands at x 2, the
    // cloth starts at (3, 2) and is 12 by 8, the upright bar is 2 wide from x 7 and the level bar
    // is 1 high at y 5.
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::darkGray, std::max(1, size / 16)));
    painter.drawLine(size / 8, size / 8, size / 8, size - 1);
    const QRect cloth(size / 8 + 1, size / 8, size * 3 / 4, size / 2);
    painter.fillRect(cloth, QColor(200, 16, 46));
    painter.fillRect(QRect(cloth.left() + cloth.width() / 3, cloth.top(), cloth.width() / 6, cloth.height()),
                     Qt::white);
    painter.fillRect(QRect(cloth.left(), cloth.top() + cloth.height() * 5 / 12, cloth.width(), cloth.height() / 6),
                     Qt::white);
    return picture;
}

} // namespace

LocalPlayersWindow::LocalPlayersWindow(MainWindow &mainWindow, MembershipLookup &lookup, QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_lookup(lookup)
{
    setObjectName(QStringLiteral("frmLocal2"));
    setAttribute(Qt::WA_DeleteOnClose);
    const MessageCatalogue &c = m_main.catalogue();
    resize(twips(8700), twips(7800));

    m_model = new LocalPlayersModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    // selectRows() marks a run of neighbouring rows when a search finds several names, so the mode
    // must allow a block of cells.
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Double clicks are not among the triggers, because the handler connected below opens the cell
    // itself and places the text cursor.
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    m_cellEditor = new LocalPlayersCellEditor(m_grid);
    m_grid->setItemDelegate(m_cellEditor);
    connect(m_cellEditor, &LocalPlayersCellEditor::keyPressed, this,
            [this](QLineEdit *editor, LocalPlayersCellEditor::Key key) { editorKey(editor, int(key)); });
    // The filter sees the space bar before the grid does; otherwise the any-key trigger would open
    // the cell with a typed blank in place of its text.
    m_grid->installEventFilter(this);
    // The cell the cursor stands on: white on pure blue.
    QPalette cursorColours = m_grid->palette();
    // The Inactive group is set as well, so that the cell keeps these colours while another window
    // is the active one.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        cursorColours.setColor(group, QPalette::Highlight, QColor(0, 0, 255));
        cursorColours.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    m_grid->setPalette(cursorColours);
    // This covers edits made through the model's setData(). Commands that change the list directly
    // send no edited() and set m_changed themselves.
    connect(m_model, &LocalPlayersModel::edited, this, [this] { m_changed = true; });
    // A double click opens the cell as the space bar does: with its text and
    // the cursor at its end, so that typing adds to the text.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        m_grid->setCurrentIndex(index);
        editCurrentCell();
    });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int column) {
        if (column == LocalPlayersList::NumberColumn)
            sortByNumber();
        else if (column == LocalPlayersList::LastNameColumn)
            sortByName();
    });

    // Makes one button with its object name, caption, tool tip and click handler. A tip of 0 means
    // no tool tip.
    auto button = [this](const char *name, const QString &caption, int tip, auto handler) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        if (tip > 0)
            b->setToolTip(m_main.catalogue().message(tip));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    // The designed captions in English, the catalogue's in Japanese; Byes,
    // Search and Update keep their designed captions in both languages.
    const bool english = m_main.context().language <= 1;
    auto designed = [&c, english](const char *text, int message) {
        return english ? QString::fromLatin1(text) : c.message(message);
    };
    QPushButton *save = button("Command6", designed("&Save", 651), 1026, [this] { saveLocalPlayers(); });
    QPushButton *load = button("Command7", designed("&Load", 1009), 1025, [this] { loadLocalPlayers(); });
    QPushButton *properCase = button("Command14", designed("Pr&oper Case", 1208), 1033, [this] { properCaseNames(); });
    QPushButton *sortName = button("Command10", designed("Sort Na&me", 91), 1018, [this] { sortByName(); });
    QPushButton *sortPin = button("Command11", designed("Sort PI&N", 90), 1015, [this] { sortByNumber(); });
    m_addTourney = button("Command12", designed("Add &Tourney", 1402), 1403, [this] { addTournamentPlayers(); });
    QPushButton *searchButton = button("Command17", QStringLiteral("Searc&h"), 0, [this] {
        // Emptying a filled box runs searchLocalPlayers() with an empty text, which puts the
        // cursor back on the first row.
        m_search->clear();
        m_search->setFocus();
    });
    QPushButton *create = button("Command3", designed("&Create", 1010), 1027, [this] { createList(); });
    QPushButton *addRowButton = button("Command2", designed("&Add row", 1011), 1028, [this] { addRow(); });
    QPushButton *deleteRowButton = button("Command8", designed("Delete ro&w", 691), 1024, [this] { deleteRow(); });
    QPushButton *update = button("Command18", QStringLiteral("Up&date"), 1606, [this] { updateIndex(); });
    QPushButton *upperCase = button("Command15", designed("&Upper Case", 1209), 1033, [this] { upperCaseNames(); });
    m_exit = button("Command1", designed("E&xit", 652), 0, [this] { close(); });
    setExitButton(m_exit);
    m_preRegister = button("Command4", designed("Pre&Reg", 1014), 1030, [this] { preRegisterLocalPlayers(); });
    m_enroll = button("Command5", designed("&Enroll", 688), 1031, [this] { enrollLocalPlayers(); });
    QPushButton *print = button("Command13", english ? QStringLiteral("&Print") : c.menuCaption(44), 1032,
                                [this] { printLocalPlayers(); });
    m_byes = button("Command16", QStringLiteral("&Byes"), 1020, [this] { awardByes(); });
    QPushButton *info = button("Command9", designed("&Info", 1013), 0, [this] { showHelp(); });
    m_enrollDefault = new QCheckBox(designed("Enrollment as De&fault", 1008), this);
    m_enrollDefault->setObjectName(QStringLiteral("Check1"));
    m_enrollDefault->setToolTip(QStringLiteral("When checked you may enroll by hitting <Enter>"));
    // clicked, unlike toggled, is sent for the user's own click and not when the program sets the
    // box.
    connect(m_enrollDefault, &QCheckBox::clicked, this, &LocalPlayersWindow::setEnrollmentAsDefault);
    connect(m_grid, &QAbstractItemView::pressed, this, &LocalPlayersWindow::toggleMark);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Text1"));
    m_search->setMaxLength(15);
    m_search->setToolTip(displayText(c.message(1468)));
    // textChanged also fires when the program clears the box, so code that must not start a search
    // has to block the signals, as sortRows() does.
    connect(m_search, &QLineEdit::textChanged, this, &LocalPlayersWindow::searchLocalPlayers);
    auto *searchLabel = new QLabel(c.message(253).trimmed(), this);
    searchLabel->setObjectName(QStringLiteral("Label5"));

    m_flag = new QLabel(this);
    m_flag->setObjectName(QStringLiteral("Picture1"));
    m_flag->setPixmap(flagPicture(twips(375)));
    // A QLabel has no double-click signal, so the flag's double click is caught in eventFilter().
    m_flag->installEventFilter(this);

    m_country = new QLineEdit(this);
    m_country->setObjectName(QStringLiteral("Text19"));
    m_country->setMaxLength(3);
    m_country->setToolTip(c.message(1747));
    m_countryLabel = new QLabel(QStringLiteral("Country Code"), this);
    m_countryLabel->setObjectName(QStringLiteral("Label18"));
    m_standardLabel = new QLabel(QStringLiteral(" ZRL Standard "), this);
    m_standardLabel->setObjectName(QStringLiteral("Label2"));
    m_standardLabel->setToolTip(c.message(1019));
    auto *countCaption = new QLabel(c.message(1328), this);
    countCaption->setObjectName(QStringLiteral("Label1"));
    m_count = new QLabel(QStringLiteral("0"), this);
    m_count->setObjectName(QStringLiteral("Label4"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    // Three rows of buttons in their designed order, the check box under them.
    auto *row1 = new QHBoxLayout;
    for (QWidget *w :
         std::initializer_list<QWidget *>{addRowButton, save, load, print, properCase, upperCase, countCaption, m_count,
                                          m_standardLabel, m_flag, m_countryLabel, m_country})
        row1->addWidget(w);
    row1->addStretch();
    auto *row2 = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{create, deleteRowButton, info, m_addTourney, m_byes, update})
        row2->addWidget(w);
    row2->addStretch();
    auto *row3 = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{m_exit, m_preRegister, m_enroll, sortName, sortPin, searchButton,
                                                       m_search, searchLabel})
        row3->addWidget(w);
    row3->addStretch();
    layout->addLayout(row1);
    layout->addLayout(row2);
    layout->addLayout(row3);
    layout->addWidget(m_enrollDefault);

    // Must stay last: loading fills the country box, the count and the labels, and may give the
    // search box the focus, so these widgets have to exist by now.
    loadLocalPlayersForm();
}

LocalPlayersWindow::~LocalPlayersWindow() = default;

const LocalPlayersList &LocalPlayersWindow::list() const
{
    return m_model->list();
}

QString LocalPlayersWindow::defaultCountry() const
{
    return m_country->text().trimmed().toUpper();
}

QString LocalPlayersWindow::caption() const
{
    const QString file = m_main.context().localSettings.localPlayersFile();
    const QString title = m_main.catalogue().menuCaption(27);
    return file.isEmpty() ? title : title + QLatin1Char(' ') + file;
}

void LocalPlayersWindow::layOutColumns()
{
    const MessageCatalogue &c = m_main.catalogue();
    const LocalPlayersList &l = list();
    // The headings must follow the list's columns one for one. Four are fixed, the Japanese layout
    // adds two, then come twelve for the standard layout or one for each info field. A plain list
    // with 3 info fields gets 4 + 3 = 7, the standard layout 16, or 18 in Japanese.
    QStringList headings{QStringLiteral("V"), c.message(44), c.message(980), c.message(979)};
    if (l.isJapaneseLayout())
        headings << c.message(980) + QStringLiteral(" (R)") << c.message(979) + QStringLiteral(" (R)");
    if (l.isStandardLayout()) {
        headings << c.message(1532) << c.message(1533) + QStringLiteral(" 1") << c.message(1534)
                 << c.message(1533) + QStringLiteral(" 2") << c.message(1297) << c.message(1298) << c.message(1535)
                 << c.message(614) << c.message(1536) << c.message(1537) << c.message(1538) << c.message(1539);
    } else {
        for (int info = 1; info <= l.infoCount(); ++info)
            headings << c.message(1013) + QLatin1Char(' ') + QString::number(info);
    }
    m_model->setHeadings(headings);
    m_standardLabel->setVisible(l.isStandardLayout());
    m_country->setVisible(l.isStandardLayout());
    m_countryLabel->setVisible(l.isStandardLayout());
    m_flag->setVisible(l.isStandardLayout());
    m_grid->setColumnWidth(0, twips(250));
}

void LocalPlayersWindow::listReplaced()
{
    // The headings go first: setHeadings() announces nothing, and it is the reset in refresh()
    // that makes the view read them.
    layOutColumns();
    m_model->refresh();
    showCount();
}

void LocalPlayersWindow::showCount()
{
    m_count->setText(QString::number(list().rowCount()));
}

void LocalPlayersWindow::publishIndex()
{
    // Called after a load, a new list, added tournament players and Update. Cell edits, deleted
    // rows and changes of case do not come here by themselves; updateIndex() brings them to the
    // lookup.
    m_lookup.setLocalPlayers(list().index());
}

void LocalPlayersWindow::loadLocalPlayersForm()
{
    ProgramContext &context = m_main.context();
    // An empty list with one info field comes first, so that the grid has its columns even when no
    // file is set or the load below fails.
    m_model->reset(LocalPlayersList(1, context.japaneseFonts));
    listReplaced();
    const QString file = context.localSettings.localPlayersFile();
    if (!file.isEmpty()) {
        const QString defaultCountry = context.localSettings.defaultCountry().trimmed().toUpper();
        // A default of fewer than two characters counts as not set; then the open tournament's
        // country is taken, if there is one.
        if (defaultCountry.size() > 1)
            m_country->setText(defaultCountry);
        else if (TournamentSession *session = m_main.session(); session && session->isOpen())
            m_country->setText(session->data().header.defaultCountry.toString().trimmed().toUpper());
        // With false a file that cannot be read is passed over without a word, and a first line
        // with no usable field count is refused instead of asked about.
        loadFile(file, false);
    }
    setWindowTitle(caption());
    applyTournamentState();
    // The focus goes to the search box only if there is something to search.
    if (!list().isEmpty())
        m_search->setFocus();
}

bool LocalPlayersWindow::loadFile(const QString &path, bool askForCount)
{
    ProgramContext &context = m_main.context();
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    const bool japanese = context.japaneseFonts;
    // Up to the reset further down, the list in the grid is untouched, so an unreadable file or a
    // cancelled question leaves the old list standing.
    auto text = readLocalPlayersText(path, context.codec);
    if (!text.ok()) {
        // Opening the window with a file that has gone is silent; Load says why.
        if (askForCount) {
            prompter.beep();
            prompter.message(0, text.failure().detail, Prompter::Icon::Exclamation);
        }
        return false;
    }
    // The number of info fields is worked out from the first line alone and then applies to the
    // whole file. Outside 1 to MaxInfoCount it is unusable: Load asks for it, while the opening of
    // the window gives up.
    int infoCount = LocalPlayersList::infoCountOf(firstLineOf(text.value()), japanese);
    if (infoCount < 1 || infoCount > LocalPlayersList::MaxInfoCount) {
        if (!askForCount) {
            prompter.beep();
            prompter.message(316, c.message(316), Prompter::Icon::Exclamation);
            return false;
        }
        const std::optional<int> answered = askInfoCount(QStringLiteral("3"));
        if (!answered)
            return false;
        infoCount = *answered;
    }
    // This changes the settings in memory; the save further down, reached after a successful load,
    // puts them on disk together with the path.
    context.localSettings.at(1, 1) = SettingValue{QString::number(infoCount), true};

    LocalPlayersReadReport report;
    LocalPlayersList loaded;
    {
        // The scope ends before the messages below, so the busy state does not last while the
        // organiser reads them.
        const BusyScope busy(prompter);
        loaded = LocalPlayersList::read(text.value(), infoCount, japanese, &report);
        loaded.sortByName();
    }
    m_model->reset(std::move(loaded));
    // True because the list was sorted before it went into the model. The search trusts this flag
    // and does not look at the rows.
    m_sortedByName = true;
    m_changed = false;
    listReplaced();
    // Reaching the limit is no failure: the rows read so far are kept and the load goes on.
    if (report.limitReached) {
        prompter.beep();
        prompter.message(349, c.message(349) + QStringLiteral(" (15000)"), Prompter::Icon::Information);
    }
    // The old list is already gone here. The index is published even so, to take the former
    // players out of the lookup, but m_path and the stored path keep the earlier file.
    if (list().isEmpty()) {
        prompter.beep();
        prompter.message(1000, c.message(1000), Prompter::Icon::Exclamation);
        publishIndex();
        return false;
    }
    if (!report.skippedLines.isEmpty()) {
        // Saving over the file would lose these lines: the organiser is told which.
        QStringList numbers;
        // At most 20 line numbers are named. With 23 skipped lines the message shows the first 20
        // and then "...".
        for (int line : report.skippedLines.mid(0, 20))
            numbers << QString::number(line);
        if (report.skippedLines.size() > 20)
            numbers << QStringLiteral("...");
        prompter.message(
            0,
            QStringLiteral("Lines not read (fewer than 3 TAB characters): %1").arg(numbers.join(QStringLiteral(", "))),
            Prompter::Icon::Exclamation);
    }
    m_path = path;
    context.localSettings.at(2, 1) = SettingValue{path, false};
    const Status saved = ProgramSettings::saveLocalSettings(context);
    // The list is loaded all the same; what is lost is that this file opens by itself next time.
    if (!saved.ok())
        prompter.message(0, settingsNotSavedText(saved.failure()), Prompter::Icon::Exclamation);
    setWindowTitle(caption());
    // Published before the question below, so that the lookup has the players even if the
    // organiser declines the conversion.
    publishIndex();
    offerShortNumberConversion(report.shortNumbers);
    return true;
}

void LocalPlayersWindow::offerShortNumberConversion(bool shortNumbers)
{
    if (!shortNumbers)
        return;
    Prompter &prompter = m_main.prompter();
    prompter.beep();
    // Cancel is the preset answer, so a hasty Enter leaves the numbers as they are in the file.
    const auto answer = prompter.message(757, m_main.catalogue().message(757), Prompter::Icon::Question,
                                         Prompter::Buttons::OkCancel, {}, Prompter::Answer::Cancel);
    if (answer != Prompter::Answer::Ok)
        return;
    // completeShortNumbers() returns how many numbers it changed; with none the list still equals
    // its file and needs no saving.
    if (m_model->list().completeShortNumbers() > 0)
        m_changed = true;
    m_model->refresh();
    // The numbers may differ now, so the index published by loadFile() is out of date.
    // updateIndex() rebuilds it, publishes it and sorts by name again.
    updateIndex();
    prompter.message(758, m_main.catalogue().message(758), Prompter::Icon::Information);
}

bool LocalPlayersWindow::confirmDiscard()
{
    // True tells the caller that the list may be replaced, false that it must stop: after Cancel,
    // or after a Yes whose save did not happen.
    if (!hasUnsavedChanges())
        return true;
    const auto answer = m_main.prompter().message(1005, m_main.catalogue().message(1005), Prompter::Icon::Question,
                                                  Prompter::Buttons::YesNoCancel);
    if (answer == Prompter::Answer::Cancel)
        return false;
    if (answer == Prompter::Answer::Yes) {
        // A list no row of which a save keeps would stop the closing at every
        // try without a word of why ("0 local players saved"): it says what
        // stops it, the keyboard on the first row's number, and the next No
        // lets it go.
        if (const LocalPlayersWriteReport report = list().write(); report.lines.isEmpty()) {
            Prompter &prompter = m_main.prompter();
            prompter.beep();
            prompter.message(
                0, ClosingStops::noLocalPlayerSavable(m_main.catalogue().language() == MessageCatalogue::Japanese),
                Prompter::Icon::Exclamation);
            // skippedRows counts from 1 and the model from 0, so a first skipped row of 1 puts the
            // cursor on row 0.
            const int row = report.skippedRows.isEmpty() ? 0 : report.skippedRows.first() - 1;
            m_grid->setCurrentIndex(m_model->index(row, LocalPlayersList::NumberColumn));
            m_grid->setFocus();
            return false;
        }
        // saveLocalPlayers() returns nothing. It clears m_changed once the file is written, so the
        // flag still set afterwards means a cancelled file dialog, a failed write or nothing to
        // save.
        saveLocalPlayers();
        // A save that did not happen keeps the window and its grid.
        return !m_changed;
    }
    // The answer was No: the changes are given up, and a later call does not ask about them again.
    m_changed = false;
    return true;
}

void LocalPlayersWindow::loadLocalPlayers()
{
    if (!confirmDiscard())
        return;
    // Cleared before the new list arrives, so that no text from a search in the old one stays in
    // the box.
    m_search->clear();
    const QString path = m_main.prompter().openFileName(m_main.catalogue().message(1009), m_path,
                                                        QStringLiteral("Text files (*.txt);;All files (*)"));
    if (path.isEmpty()) {
        m_grid->setFocus();
        return;
    }
    // With true the load explains a file it cannot read and asks for the number of info fields
    // when the first line does not give it.
    if (loadFile(path, true))
        m_search->setFocus();
}

void LocalPlayersWindow::saveLocalPlayers()
{
    ProgramContext &context = m_main.context();
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    const QString path =
        prompter.saveFileName(c.message(651), m_path, QStringLiteral("Text files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    // Run inside a lambda so that the busy state ends before a message is shown.
    const auto saved = [&] {
        const BusyScope busy(prompter);
        // The scv:: is needed: inside the class the plain name finds this method, which takes no
        // arguments, and hides the function that writes the file.
        return scv::saveLocalPlayers(path, list(), context.codec);
    }();
    if (!saved.ok()) {
        // m_changed is left as it is, so the list still counts as unsaved and confirmDiscard()
        // keeps it.
        prompter.message(0, notSavedText(saved.failure(), path), Prompter::Icon::Exclamation);
        return;
    }
    const LocalPlayersWriteReport &report = saved.value();
    showCount();
    if (report.lines.isEmpty()) {
        // Kept on purpose: nothing is written and the file chosen stays as it was.
        prompter.message(1435, QStringLiteral("0") + c.message(1435), Prompter::Icon::Information);
        return;
    }
    // From here on the players are on disk. A failure to save the settings is added to the message
    // but does not make the list unsaved again.
    m_changed = false;
    context.localSettings.at(2, 1) = SettingValue{path, false};
    const Status settings = ProgramSettings::saveLocalSettings(context);
    setWindowTitle(caption());
    // The message is put together from parts: the number of lines written, then the rows left out
    // for want of a usable number, then the rows with an invalid eight-digit number, the last two
    // only where there are some.
    QString text = QString::number(report.lines.size()) + c.message(1435);
    if (!report.skippedRows.isEmpty())
        text += QStringLiteral("\r\n\r\n%1 player(s) not saved: no membership number from 1000 to 99999999")
                    .arg(report.skippedRows.size());
    if (report.invalidCheckDigit > 0)
        text += QStringLiteral("\r\n\r\n%1 player(s) with an invalid 8 digit PIN").arg(report.invalidCheckDigit);
    // The players are saved; what the settings file could not keep is said
    // with them, in one message.
    if (!settings.ok())
        text += QStringLiteral("\r\n\r\n") + settingsNotSavedText(settings.failure());
    prompter.message(1435, text, settings.ok() ? Prompter::Icon::Information : Prompter::Icon::Exclamation);
}

QString LocalPlayersWindow::notSavedText(const Failure &failure, const QString &path) const
{
    const QString file = QDir::toNativeSeparators(path);
    if (m_main.catalogue().language() == MessageCatalogue::Japanese)
        return failure.detail + QStringLiteral("\r\nローカルプレイヤーのリストは %1 に保存されていません。").arg(file);
    return failure.detail + QStringLiteral("\r\nThe local players have not been saved to %1.").arg(file);
}

QString LocalPlayersWindow::settingsNotSavedText(const Failure &failure) const
{
    if (m_main.catalogue().language() == MessageCatalogue::Japanese)
        return failure.detail +
               QStringLiteral(
                   "\r\nプログラムの設定ファイルは保存されていません。このリストは次回自動的には開かれません。");
    return failure.detail + QStringLiteral("\r\nThe program's settings file has not been saved: this list is not "
                                           "opened by itself next time.");
}

void LocalPlayersWindow::sortByName()
{
    sortRows(true);
}

void LocalPlayersWindow::sortByNumber()
{
    sortRows(false);
}

void LocalPlayersWindow::sortRows(bool byName)
{
    // The grid takes the focus first, which stores a cell still being edited.
    m_grid->setFocus();
    // One row or none has no order to change. m_sortedByName stays as it was, which
    // searchLocalPlayers() allows for.
    if (list().rowCount() < 2) {
        m_main.prompter().beep();
        return;
    }
    // The sort empties the search box without searching.
    const QSignalBlocker quiet(m_search);
    // The search itself calls the sorts from within textChanged; with the signals live, this clear
    // would run the search again in the middle of the sort.
    m_search->clear();
    if (byName)
        m_model->list().sortByName();
    else
        m_model->list().sortByNumber();
    // The reset loses the current cell, so the scrolling and the new cursor position come after
    // it.
    m_model->refresh();
    m_sortedByName = byName;
    m_grid->scrollToTop();
    m_grid->horizontalScrollBar()->setValue(0);
    // After Sort Name the cursor stands on the first row's last name; after
    // either sort the organiser types into the search box.
    if (byName)
        m_grid->setCurrentIndex(m_model->index(0, LocalPlayersList::LastNameColumn));
    m_search->setFocus();
}

std::optional<int> LocalPlayersWindow::askInfoCount(const QString &preset)
{
    Prompter &prompter = m_main.prompter();
    // Repeats until the answer is usable. Cancel or an empty answer ends it without a number; "0",
    // "abc" or anything above MaxInfoCount beeps and asks again with the same preset.
    while (true) {
        const std::optional<QString> answer = prompter.input(1449, m_main.catalogue().message(1449), {}, preset);
        if (!answer || answer->trimmed().isEmpty())
            return std::nullopt;
        bool number = false;
        const int count = answer->trimmed().toInt(&number);
        if (number && count >= 1 && count <= LocalPlayersList::MaxInfoCount)
            return count;
        prompter.beep();
    }
}

void LocalPlayersWindow::createList()
{
    if (!confirmDiscard())
        return;
    const std::optional<int> infoCount = askInfoCount(QStringLiteral("12"));
    if (!infoCount)
        return;
    ProgramContext &context = m_main.context();
    context.localSettings.at(1, 1) = SettingValue{QString::number(*infoCount), true};
    // The new list belongs to no file, so the next file dialog does not propose the old one.
    m_path.clear();
    LocalPlayersList created(*infoCount, context.japaneseFonts);
    // One empty row gives the organiser a place to type.
    created.appendRow();
    m_model->reset(std::move(created));
    // The empty row is not work worth a question, so the new list starts as unchanged.
    m_changed = false;
    listReplaced();
    // caption() is not used here: it would add the file name from the settings, which still name
    // the previous list's file.
    setWindowTitle(m_main.catalogue().menuCaption(27));
    // Replaces the earlier list's players in the lookup.
    publishIndex();
}

void LocalPlayersWindow::addRow()
{
    // Taking the focus stores a cell still being edited, so the test of the last row's number sees
    // what was typed there.
    m_grid->setFocus();
    const int last = list().rowCount() - 1;
    if (last >= 0 && list().cell(last, LocalPlayersList::NumberColumn).isEmpty()) {
        m_grid->setCurrentIndex(m_model->index(last, LocalPlayersList::NumberColumn));
        return; // no second empty row
    }
    // appendRow() is false when the list is full; the list is then unchanged and the limit is
    // told.
    if (!m_model->list().appendRow()) {
        m_main.prompter().beep();
        m_main.prompter().message(349, m_main.catalogue().message(349) + QStringLiteral(" (15000)"),
                                  Prompter::Icon::Information);
        return;
    }
    m_model->refresh();
    // m_changed is not touched: a row counts as a change once something is typed into it.
    showCount();
    const QModelIndex added = m_model->index(list().rowCount() - 1, LocalPlayersList::NumberColumn);
    m_grid->setCurrentIndex(added);
    m_grid->scrollTo(added, QAbstractItemView::PositionAtTop);
}

void LocalPlayersWindow::deleteRow()
{
    m_grid->setFocus();
    // Without a current cell the row is -1, which the test below turns into a beep.
    const int row = m_grid->currentIndex().row();
    if (row < 0 || row >= list().rowCount()) {
        m_main.prompter().beep();
        return;
    }
    if (list().rowCount() < 2)
        return; // the grid keeps its last data row
    // A row without a number goes without a question; one with a number is named by the player's
    // last and first name first.
    if (!list().cell(row, LocalPlayersList::NumberColumn).isEmpty()) {
        const QString question = m_main.catalogue().message(691) + QLatin1Char(' ') +
                                 list().cell(row, LocalPlayersList::LastNameColumn) + QLatin1Char(' ') +
                                 list().cell(row, LocalPlayersList::FirstNameColumn) + QStringLiteral(" ?");
        if (m_main.prompter().message(691, question, Prompter::Icon::Question, Prompter::Buttons::OkCancel) !=
            Prompter::Answer::Ok)
            return;
    }
    m_model->list().removeRow(row);
    // removeRow() works on the list behind the model's back, so the view has to be told before
    // anything else uses its rows.
    m_model->refresh();
    m_changed = true;
    showCount();
}

void LocalPlayersWindow::updateIndex()
{
    if (list().isEmpty()) {
        m_main.prompter().beep();
        return;
    }
    // The rebuild has to come before the publishing, or the lookup would be handed the index from
    // before the latest edits.
    m_model->list().rebuildIndex();
    publishIndex();
    sortByName();
    m_search->setFocus();
}

void LocalPlayersWindow::upperCaseNames()
{
    if (list().isEmpty())
        return;
    m_model->list().upperCaseNames();
    m_model->refresh();
    // Set without comparing, so names that were in upper case already count as changed too.
    m_changed = true;
    returnToTop();
}

void LocalPlayersWindow::properCaseNames()
{
    if (list().isEmpty())
        return;
    {
        // The busy scope closes before the view is refreshed and the cursor moved.
        const BusyScope busy(m_main.prompter());
        m_model->list().properCase();
    }
    m_model->refresh();
    m_changed = true;
    returnToTop();
}

void LocalPlayersWindow::addTournamentPlayers()
{
    TournamentSession *session = m_main.session();
    // Without an open tournament that has at least one player the command ends silently.
    if (!session || !session->isOpen() || session->data().playerCount() < 1)
        return;
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    LocalPlayersList::AddReport report;
    {
        const BusyScope busy(prompter);
        // The country typed in the window goes along as the default country, trimmed and in upper
        // case.
        report = m_model->list().addTournamentPlayers(session->data(), defaultCountry());
    }
    m_model->refresh();
    // Counts the rows as being in name order after the add, so that a name typed next is searched
    // at once instead of sorting first.
    m_sortedByName = true;
    // Joined with the old value: if no player was added, edits made earlier must still count as
    // unsaved.
    m_changed = m_changed || report.added > 0;
    showCount();
    publishIndex();
    if (report.limitReached) {
        prompter.beep();
        prompter.message(349, c.message(349) + QStringLiteral(" (15000)"), Prompter::Icon::Information);
    }
    // Both totals are shown even when nothing was added or the limit cut the add short.
    prompter.message(0,
                     c.message(1437) + QString::number(report.added) + QStringLiteral("\r\n") + c.message(1438) +
                         QString::number(report.bypassed),
                     Prompter::Icon::Information);
    m_grid->setFocus();
    returnToTop();
}

void LocalPlayersWindow::returnToTop()
{
    // Takes away the block a search has marked. It runs before the test for an empty list, where
    // there is no first row to stand on.
    m_grid->clearSelection();
    if (list().isEmpty())
        return;
    const QModelIndex top = m_model->index(0, LocalPlayersList::LastNameColumn);
    m_grid->setCurrentIndex(top);
    m_grid->scrollToTop();
}

void LocalPlayersWindow::selectRows(int first, int count)
{
    // Marks columns 1 to 3 of count rows, leaving out the mark column. With first 4 and count 3
    // these are rows 4 to 6. count must be at least 1, or the last row would lie before the first.
    QItemSelection selection(m_model->index(first, 1), m_model->index(first + count - 1, 3));
    m_grid->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the cursor to the last row of the run without touching the selection just
    // made; the view's own setCurrentIndex() would replace it.
    m_grid->selectionModel()->setCurrentIndex(m_model->index(first + count - 1, 3), QItemSelectionModel::NoUpdate);
    // Done last, as moving the cursor can scroll the grid; the first match then stands at the top
    // with the others below it.
    m_grid->scrollTo(m_model->index(first, 1), QAbstractItemView::PositionAtTop);
}

void LocalPlayersWindow::searchLocalPlayers(const QString &typed)
{
    // Runs at each change of the box. Digits alone search by number, anything else by name, and
    // each kind wants the rows in its own order. If the order is the other one, this call only
    // sorts.
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        returnToTop();
        return;
    }
    if (!isDigits(text)) {
        // A name is not searched in a list of fewer than two rows, which sortRows() would not sort
        // either.
        if (list().rowCount() < 2)
            return;
        if (!m_sortedByName) {
            // Kept on purpose: the sort empties the box, so the organiser types again on the sorted list.
            sortByName();
            returnToTop();
            return;
        }
        // The run gives the first matching row and how many rows match, which is the pair
        // selectRows() takes.
        const auto run = list().findNameRun(text);
        if (run)
            selectRows(run->first, run->second);
        else
            returnToTop();
        return;
    }
    // As with names, the sort empties the box: in a list sorted by name, typing "1" sorts by
    // number, and the "1" has to be typed again. A single row is searched directly, because
    // sortRows() would only beep and leave m_sortedByName set, and the search would get no
    // further.
    if (m_sortedByName && list().rowCount() >= 2) {
        sortByNumber();
        returnToTop();
        return;
    }
    const auto found = list().findNumber(text);
    // The typed text stays in the box for correction and the cursor stays where it was.
    if (found.outcome == LocalPlayersList::NumberSearch::InvalidNumber) {
        m_main.prompter().beep();
        m_main.prompter().message(1043, m_main.catalogue().message(1043), Prompter::Icon::Information);
        return;
    }
    if (found.outcome == LocalPlayersList::NumberSearch::Found)
        selectRows(found.row, 1);
    else
        returnToTop();
}

void LocalPlayersWindow::editorKey(QLineEdit *editor, int key)
{
    using Key = LocalPlayersCellEditor::Key;
    // The current cell is the one being edited. It is read before finish(), so the steps below
    // still know where the edit took place.
    const QModelIndex index = m_grid->currentIndex();
    if (!index.isValid()) {
        m_cellEditor->finish(editor, false);
        return;
    }
    const int row = index.row();
    const int column = index.column();
    if (Key(key) == Key::Tab) {
        // Tab stores nothing, so it comes before the check for text the file cannot keep: the
        // organiser can always leave a refused cell this way.
        m_cellEditor->finish(editor, false);
        m_grid->setFocus();
        return;
    }
    // What the list file cannot keep (a control character pasted, a letter
    // outside the code page) is refused in the cell, which stays open.
    if (refusesUnstorable(editor->text(), column))
        return;
    if (Key(key) != Key::Enter) {
        m_cellEditor->finish(editor, true);
        // Held inside the grid: Up in row 0 stays in row 0, and Down in row 9 of 10 stays in row
        // 9. The text has been stored already, so staying loses nothing.
        const int next = Key(key) == Key::Up ? std::max(row - 1, 0) : std::min(row + 1, m_model->rowCount() - 1);
        m_grid->setCurrentIndex(m_model->index(next, column));
        m_grid->setFocus();
        return;
    }
    // Enter alone checks a number (Up, Down and leaving the cell store it as
    // typed); the text is stored in any case.
    bool refused = false;
    if (column == LocalPlayersList::NumberColumn) {
        QString text = editor->text().trimmed();
        // A number has at most eight characters; "123456789" is cut to "12345678", and the check
        // below judges the shortened text.
        if (text.size() > 8)
            text = text.left(8);
        refused = LocalPlayersModel::isWrongNumber(text);
        // An emptied number is stored as "0" and still refused, so the cell does not look like the
        // blank new row that addRow() returns to.
        if (refused && text.isEmpty())
            text = QStringLiteral("0");
        // finish() commits what the editor holds, so the trimmed or replaced number has to be put
        // back into it first.
        editor->setText(text);
    }
    m_cellEditor->finish(editor, true);
    m_grid->setFocus();
    if (refused) {
        m_main.prompter().beep();
        m_main.prompter().message(1043, m_main.catalogue().message(1043), Prompter::Icon::Information);
        // The wrong number is in the list by now; the cursor stays on it so that the organiser can
        // type it again.
        m_grid->setCurrentIndex(m_model->index(row, column));
        return;
    }
    // On to the right; from the last column back to the number.
    if (column + 1 < m_model->columnCount()) {
        // With 7 columns, Enter in column 5 leads to column 6, and Enter in column 6 takes the
        // branch below.
        m_grid->setCurrentIndex(m_model->index(row, column + 1));
    } else {
        m_grid->setCurrentIndex(m_model->index(row, LocalPlayersList::NumberColumn));
        // Moving the cursor scrolls only as far as the cell needs; setting the bar to 0 brings the
        // mark column back into view too.
        m_grid->horizontalScrollBar()->setValue(0);
    }
}

bool LocalPlayersWindow::refusesUnstorable(const QString &typed, int column)
{
    // False means the text can be stored. True means it cannot and the organiser has been told, so
    // the caller only has to return with the editor still open.
    if (!FieldText::holdsControl(typed) && m_main.context().codec.canEncode(typed))
        return false;
    // The column's heading goes into the message, so it names the field as the grid shows it.
    const QString heading = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    m_main.prompter().beep();
    m_main.prompter().message(0,
                              RegistrationMessages::cannotStoreTextIn(m_main.catalogue(), heading, typed,
                                                                      RegistrationMessages::StoredIn::LocalPlayersFile),
                              Prompter::Icon::Exclamation);
    return true;
}

void LocalPlayersWindow::editCurrentCell()
{
    const QModelIndex index = m_grid->currentIndex();
    // The model's flags decide: the mark column opens only while marks may be typed.
    if (!index.isValid() || !(m_model->flags(index) & Qt::ItemIsEditable))
        return;
    m_grid->edit(index);
    // While a cell is being edited indexWidget() returns its editor. The view opens it with the
    // whole text selected, so the first key would replace the text; hence the selection is dropped
    // and the cursor put at the end.
    if (auto *editor = qobject_cast<QLineEdit *>(m_grid->indexWidget(index))) {
        editor->deselect();
        editor->end(false);
    }
}

void LocalPlayersWindow::showCountryTable()
{
    {
        const BusyScope busy(m_main.prompter());
        m_main.showInfo(CountryTable::table().displayLines().join(QStringLiteral("\r\n")));
    }
    // The info window is asked for after showInfo() and may be null; then the focus stays where it
    // is.
    if (InfoWindow *info = m_main.infoWindow())
        info->setFocus();
}

bool LocalPlayersWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_flag && event->type() == QEvent::MouseButtonDblClick) {
        showCountryTable();
        // Returning true ends the event here, so the watched widget does not act on it as well.
        return true;
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only the bare space bar opens the cell; with Ctrl or Shift it reaches the grid and keeps
        // its usual meaning there.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            editCurrentCell();
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

bool LocalPlayersWindow::event(QEvent *event)
{
    // A tournament may be opened, closed or changed while another window is in front, so what
    // depends on it is brought up to date at each return to this one.
    if (event->type() == QEvent::WindowActivate)
        applyTournamentState();
    return FormBase::event(event);
}

void LocalPlayersWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window asks nothing more: every window was asked
    // before any closed.
    if (!m_main.isClosing() && !mayClose()) {
        event->ignore();
        return;
    }
    // Placed after the test that can keep the window: a closing that was refused must leave the
    // players in the lookup.
    m_lookup.setLocalPlayers({});
    FormBase::closeEvent(event);
}

} // namespace scv
