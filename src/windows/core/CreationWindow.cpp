/*
 * Gathers the settings of a new tournament, has TournamentCreation judge them and writes the first
 * files. Choosing a game runs applyGame, which shows or hides options and resets the sizes;
 * ticking an option runs onToggled, which switches off the options that cannot go with it, often
 * by setting off further toggles. create copies the controls into Choices, lets derive accept or
 * refuse them, saves header and round status together, and then emits created and closes. The
 * tournament code lives in m_code and changes on activation, so create works from its own copy.
 */
#include "windows/core/CreationWindow.h"

#include "common/CountryTable.h"
#include "files/FieldText.h"
#include "files/FileUnit.h"
#include "files/SaveMessages.h"
#include "files/TournamentFiles.h"
#include "registration/RegistrationMessages.h"
#include "session/ProgramContext.h"
#include "windows/common/AccessKeyCaption.h"
#include "windows/common/Prompter.h"
#include "windows/core/MainWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace scv {

namespace {

// Makes a text box whose length limit is in characters. The cleaning hangs on textEdited, which
// reports the user's edits but not setText, so writing the cleaned text back does not start it
// again.
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength, const QString &text = {})
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    // A pasted double quote becomes an apostrophe as a typed one does, a
    // line break or tab a blank: the header file's texts are quoted.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &typed) {
        const QString fixed = FieldText::cleaned(typed);
        if (fixed != typed) {
            // setText moves the cursor to the end, so the position is saved and put back;
            // otherwise an edit in the middle of the text would throw the user to its end.
            const int pos = edit->cursorPosition();
            edit->setText(fixed);
            edit->setCursorPosition(pos);
        }
    });
    return edit;
}

} // namespace

CreationWindow::CreationWindow(MainWindow &mainWindow, RandomSource &random, QWidget *parent)
    : FormBase(parent), m_mainWindow(mainWindow), m_random(random)
{
    setObjectName(QStringLiteral("frmCreateA"));
    // In a Japanese interface the captions come from the catalogue.
    const MessageCatalogue &catalogue = mainWindow.catalogue();
    const bool japanese = mainWindow.context().language == MessageCatalogue::Japanese;
    const auto caption = [japanese](const char *english, const QString &translated) {
        return captionIn(japanese, translated, QString::fromLatin1(english));
    };
    // Removes blanks at the front only; blanks inside or at the end of the catalogue text stay.
    const auto withoutLeadingBlanks = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("^ +")));
    };
    setWindowTitle(caption("Create new tournament", catalogue.message(164)));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    m_name = lineEdit(this, "Text1", 50);
    m_sanctioning = lineEdit(this, "Text2", 20);
    m_rounds = lineEdit(this, "Text3", 2, QStringLiteral("7"));
    m_players = lineEdit(this, "Text4", 3, QStringLiteral("400"));
    m_players->setToolTip(catalogue.message(1278));
    m_country = lineEdit(this, "Text6", 3);
    m_startTable = lineEdit(this, "Text7", 3, QStringLiteral("1"));
    m_teamSize = lineEdit(this, "Text9", 1);
    // The number boxes take digits only: a letter would make a one-round tournament.
    for (QLineEdit *edit : {m_rounds, m_players, m_startTable, m_teamSize})
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    // The hidden box only mirrors m_code; create reads the member, never this text.
    m_codeBox = lineEdit(this, "Text5", 4);
    m_codeBox->setReadOnly(true);
    m_codeBox->hide();
    fields->addRow(caption("Tournament Name", withoutLeadingBlanks(catalogue.message(174))), m_name);
    fields->addRow(caption("Sanctioning Number", catalogue.message(1164)), m_sanctioning);
    fields->addRow(caption("Rounds in tournament", withoutLeadingBlanks(catalogue.message(479))), m_rounds);
    fields->addRow(caption("Maximum number of players", catalogue.message(176).trimmed()), m_players);
    fields->addRow(caption("Default Country Code", catalogue.message(1408)), m_country);
    fields->addRow(caption("Start Table", catalogue.message(1051)), m_startTable);
    fields->addRow(caption("Team Size", catalogue.message(694)), m_teamSize);
    if (mainWindow.context().japaneseFonts) {
        for (QLineEdit *edit : {m_name, m_sanctioning, m_rounds, m_players, m_teamSize}) {
            QFont font = edit->font();
            font.setPointSize(9);
            edit->setFont(font);
        }
    }
    layout->addLayout(fields);

    auto *games = new QGroupBox(caption("Select Game", catalogue.message(200)), this);
    auto *gamesLayout = new QVBoxLayout(games);
    const char *gameCaptions[] = {"(&1) Runeveil",  "(&2) Critterfold", "(&3) Pitchfray/Gridfray",
                                  "(&4) Ringblaze", "(&5) Mutara",      "(&6) Wandgrove"};
    // The array counts from 0 and the game numbers from 1: m_games[2] is game 3, named "Option3".
    for (int g = 0; g < 6; ++g) {
        m_games[g] = new QRadioButton(QString::fromLatin1(gameCaptions[g]), games);
        if (g == 1 && mainWindow.context().japaneseFonts)
            m_games[g]->setText(QStringLiteral("Critterfold"));
        m_games[g]->setObjectName(QStringLiteral("Option%1").arg(g + 1));
        gamesLayout->addWidget(m_games[g]);
        // A change of game toggles two buttons, the old one off and the new one on. Only the one
        // going on applies its game.
        connect(m_games[g], &QRadioButton::toggled, this, [this, g](bool on) {
            if (on)
                applyGame(g + 1);
        });
    }
    layout->addWidget(games);

    auto *options = new QGroupBox(caption("Select Options", catalogue.message(201)), this);
    auto *optionsLayout = new QGridLayout(options);
    layout->addWidget(options);
    // The boxes fill two columns in the order they are added: the first goes to (0,0), the second
    // to (0,1), the third to (1,0), and the thirteenth stands alone at (6,0).
    int row = 0;
    const auto add = [&](QCheckBox *b) {
        optionsLayout->addWidget(b, row / 2, row % 2);
        ++row;
    };
    add(m_sanctioned = box("Check1", caption("ZRL Sanctioned Tournament", catalogue.message(269))));
    add(m_pointSystem = box("Check2", caption("ZRL Point System", catalogue.message(331))));
    add(m_draftPods = box("Check4", caption("&Draft Pods", catalogue.menuCaption(88))));
    add(m_teamPlay = box("Check5", caption("&Team Play", catalogue.message(776))));
    add(m_singleElimination = box("Check7", caption("Single &Elimination Tournament", catalogue.message(1519))));
    add(m_pairingOnEnrollment =
            box("Check9", caption("Pairing &on Enrollment", withoutLeadingBlanks(catalogue.message(275)))));
    add(m_eightPlayer = box("Check10", caption("&8 Player Single Elimination", catalogue.message(1513))));
    add(m_countryCode = box("Check11", caption("Use Player Co&untry Code", catalogue.message(1755))));
    add(m_ageModified = box("Check13", caption("Use &Age Modified Swiss", catalogue.message(1514))));
    add(m_dontKnow = box("Check15", caption("Don't &know", catalogue.message(854))));
    add(m_quenmoor = box("Check18", caption("Use &Quenmoor function", catalogue.message(842))));
    add(m_proFlag = box("Check19", caption("Use Pro &Flag", catalogue.message(1662))));
    add(m_alternate = box("Check20", QStringLiteral("Alternate &Critterfold Scoring System")));
    const std::pair<QCheckBox *, int> tips[] = {
        {m_sanctioned, 1202},       {m_pointSystem, 1206},         {m_draftPods, 1207},  {m_teamPlay, 1204},
        {m_singleElimination, 194}, {m_pairingOnEnrollment, 1210}, {m_ageModified, 791}, {m_proFlag, 1661}};
    for (const auto &[b, n] : tips)
        b->setToolTip(catalogue.message(n));

    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(caption("&OK", catalogue.message(660)), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_cancel = new QPushButton(caption("&Cancel", catalogue.message(650)), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    m_info = new QPushButton(caption("&Info", catalogue.message(1013)), this);
    m_info->setObjectName(QStringLiteral("Command3"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_info);
    layout->addLayout(buttons);
    // Enter moves on as Tab does (see keyPressEvent); Escape cancels.
    setExitButton(m_cancel);
    connect(m_ok, &QPushButton::clicked, this, &CreationWindow::create);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_info, &QPushButton::clicked, this, &CreationWindow::showInfo);

    for (QLineEdit *edit : {m_name, m_sanctioning, m_rounds, m_players, m_country, m_startTable, m_teamSize})
        edit->installEventFilter(this);
    // textChanged, unlike textEdited, also fires when the program sets the text, so the team size
    // rule holds for values set by the other handlers too.
    connect(m_teamSize, &QLineEdit::textChanged, this, &CreationWindow::teamSizeChanged);

    // The first ticks come only after every control exists, because their handlers reach across
    // the whole form. Sanctioned also ticks Point System and enables Don't know; choosing game 1
    // then hides the alternate scoring and sets 7 rounds and 400 players.
    m_sanctioned->setChecked(true);
    m_games[0]->setChecked(true);
    drawCode();
    showInfo();
}

// Also reached from F1, which clicks the Info button. The focus goes to the name box at the end so
// that typing can go on there.
void CreationWindow::showInfo()
{
    const MessageCatalogue &catalogue = m_mainWindow.catalogue();
    const QString blankLine = QStringLiteral("\r\n\r\n");
    m_mainWindow.showInfo(catalogue.message(1496) + blankLine + catalogue.message(1118) + blankLine +
                          catalogue.message(1439));
    m_name->setFocus();
}

// Without team play the box must be empty; with it, only 2 or 3 may stand and anything else
// becomes 3, even an emptied box. The setText and clear calls here enter this method again, but
// with a value it accepts, so the nesting ends. Typing 5 gives "3", and the inner call finds
// nothing to correct.
void CreationWindow::teamSizeChanged(const QString &text)
{
    if (!m_teamPlay->isChecked()) {
        if (!text.isEmpty())
            m_teamSize->clear();
        return;
    }
    if (text != QStringLiteral("2") && text != QStringLiteral("3"))
        m_teamSize->setText(QStringLiteral("3"));
    m_draftPods->setChecked(false);
}

// Returning true swallows the event before the box sees it; the other events go on to FormBase.
bool CreationWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        // A click empties the box so that a new number can be typed at once. With team play on,
        // teamSizeChanged refills the team size with 3 straight away.
        if (watched == m_teamSize || watched == m_players) {
            static_cast<QLineEdit *>(watched)->clear();
        } else if (watched == m_rounds) {
            // In a single elimination tournament a click does not enter the rounds box; the focus
            // goes to the name instead.
            if (m_singleElimination->isChecked()) {
                m_name->setFocus();
                return true;
            }
            m_rounds->clear();
        }
    } else if (e->type() == QEvent::KeyPress) {
        // Tab, Backtab, Escape, Return and Enter are let through even where typing is blocked, or
        // the keyboard could not leave the sanctioning box or cancel the window from it.
        auto *key = static_cast<QKeyEvent *>(e);
        // The sanctioning number is typed only for a sanctioned tournament.
        if (watched == m_sanctioning && !m_sanctioned->isChecked() && key->key() != Qt::Key_Tab &&
            key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Escape && key->key() != Qt::Key_Return &&
            key->key() != Qt::Key_Enter)
            return true;
        // A double quote would break the quoted texts of the header file.
        if (key->text() == QStringLiteral("\"")) {
            // The apostrophe is inserted by hand and the original key is then swallowed, so the
            // quote never reaches the box.
            if (auto *edit = qobject_cast<QLineEdit *>(watched); edit != nullptr && !edit->isReadOnly())
                edit->insert(QStringLiteral("'"));
            return true;
        }
    }
    return FormBase::eventFilter(watched, e);
}

void CreationWindow::keyPressEvent(QKeyEvent *e)
{
    // Enter on the numeric keypad arrives with KeypadModifier set, so that counts as unmodified
    // too.
    const bool plain = e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // Return presses a button only when that button has the focus. From any other control it
        // moves on, so a tournament is not created by Return in a text box.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        else
            focusNextChild();
        e->accept();
        return;
    }
    if (plain && e->key() == Qt::Key_F1) {
        m_info->click();
        e->accept();
        return;
    }
    FormBase::keyPressEvent(e);
}

void CreationWindow::closeEvent(QCloseEvent *e)
{
    // The info window belongs to the main window and would stay open after this one, so each way
    // of closing takes it along.
    m_mainWindow.closeInfoWindow();
    FormBase::closeEvent(e);
}

// Every option box is made here so that its changes all arrive in onToggled, with the box itself
// telling which rule applies.
QCheckBox *CreationWindow::box(const char *name, const QString &caption)
{
    auto *b = new QCheckBox(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QCheckBox::toggled, this, [this, b](bool checked) { onToggled(b, checked); });
    return b;
}

int CreationWindow::selectedGame() const
{
    for (int g = 0; g < 6; ++g) {
        if (m_games[g]->isChecked())
            return g + 1;
    }
    // With no button checked the answer is game 1, the same game the constructor selects.
    return 1;
}

void CreationWindow::drawCode()
{
    m_code = TournamentCreation::drawCode(m_random, m_mainWindow.context().dataFolder);
    m_codeBox->setText(m_code);
}

bool CreationWindow::event(QEvent *e)
{
    // The code is drawn again whenever the window becomes active, so it is
    // fixed only when OK is pressed.
    if (e->type() == QEvent::WindowActivate)
        drawCode();
    return FormBase::event(e);
}

// Everything is shown first and then the options the game lacks are hidden, so nothing hidden for
// the previous game stays hidden. Hidden options are also unticked, since create reads the boxes
// whether they are visible or not. A tick lost this way does not come back when the game is chosen
// again.
void CreationWindow::applyGame(int game)
{
    for (QCheckBox *b :
         {m_sanctioned, m_pointSystem, m_draftPods, m_teamPlay, m_singleElimination, m_pairingOnEnrollment,
          m_eightPlayer, m_countryCode, m_ageModified, m_dontKnow, m_quenmoor, m_proFlag, m_alternate})
        b->setVisible(true);
    m_teamSize->setVisible(true);
    m_pointSystem->setChecked(true);
    const auto hideClear = [](std::initializer_list<QCheckBox *> boxes) {
        for (QCheckBox *b : boxes) {
            b->setChecked(false);
            b->setVisible(false);
        }
    };
    switch (game) {
    case 1:
        hideClear({m_alternate});
        break;
    case 2:
        hideClear({m_draftPods, m_teamPlay, m_quenmoor, m_proFlag});
        m_teamSize->setVisible(false);
        break;
    default:
        hideClear({m_draftPods, m_teamPlay, m_pairingOnEnrollment, m_quenmoor, m_proFlag, m_alternate});
        // Game 4 goes through the common list first and then loses the age modified option as
        // well.
        if (game == 4)
            hideClear({m_ageModified});
        m_teamSize->setVisible(false);
        break;
    }
    m_draftPods->setText(m_mainWindow.catalogue().menuCaption(88));
    // The sizes come last because ticking Point System above can untick Single Elimination, whose
    // handler empties the rounds box.
    m_rounds->setText(QStringLiteral("7"));
    m_players->setText(QStringLiteral("400"));
}

// Keeps the options consistent after one of them changes. setChecked signals only a real change,
// so the nested calls made from here die out once the boxes agree. The order within a branch
// matters where a nested call writes to the same text box.
void CreationWindow::onToggled(QCheckBox *b, bool checked)
{
    const auto clear = [](std::initializer_list<QCheckBox *> boxes) {
        for (QCheckBox *x : boxes)
            x->setChecked(false);
    };
    const auto selectGame1 = [this] {
        if (!m_games[0]->isChecked())
            m_games[0]->setChecked(true);
    };
    if (b == m_sanctioned) {
        if (checked) {
            // Ticking Point System would untick Single Elimination, so it is left alone when that
            // is on; a sanctioned tournament may be either.
            if (!m_singleElimination->isChecked())
                m_pointSystem->setChecked(true);
            m_dontKnow->setEnabled(true);
        } else {
            // The number is emptied and Sanctioned is already off when Don't know is unticked, so
            // that handler finds no "1" to remove and does not pull the focus into the box.
            m_sanctioning->clear();
            m_dontKnow->setChecked(false);
            m_dontKnow->setEnabled(false);
            clear({m_quenmoor, m_alternate});
        }
    } else if (b == m_pointSystem) {
        if (checked) {
            clear({m_singleElimination, m_eightPlayer});
        } else {
            // Giving up the points also gives up the sanctioning, unless one of the two
            // elimination formats is ticked.
            if (!m_singleElimination->isChecked() && !m_eightPlayer->isChecked())
                m_sanctioned->setChecked(false);
            clear({m_quenmoor, m_alternate});
            if (selectedGame() == 3 || selectedGame() == 5)
                m_games[0]->setChecked(true);
        }
    } else if (b == m_draftPods && checked) {
        selectGame1();
        // Unticking Team Play empties the team size, and teamSizeChanged then returns early
        // because team play is already off. It therefore does not reach its own line that would
        // untick Draft Pods again.
        clear({m_singleElimination, m_ageModified, m_teamPlay, m_pairingOnEnrollment, m_alternate});
    } else if (b == m_teamPlay) {
        if (checked) {
            selectGame1();
            clear({m_draftPods, m_singleElimination, m_pairingOnEnrollment, m_eightPlayer, m_countryCode, m_ageModified,
                   m_alternate});
            // Set after the tick is in place; with team play off, teamSizeChanged would empty the
            // box at once.
            m_teamSize->setText(QStringLiteral("3"));
            m_teamSize->setFocus();
        } else {
            m_teamSize->clear();
        }
    } else if (b == m_singleElimination) {
        if (checked)
            clear({m_draftPods, m_teamPlay, m_pairingOnEnrollment, m_eightPlayer, m_ageModified, m_quenmoor, m_proFlag,
                   m_alternate});
        else
            m_rounds->clear();
    } else if (b == m_pairingOnEnrollment && checked) {
        clear({m_draftPods, m_teamPlay, m_singleElimination, m_eightPlayer, m_ageModified, m_proFlag, m_alternate});
    } else if (b == m_eightPlayer) {
        if (checked) {
            // This must come before the sizes are set: unticking Single Elimination empties the
            // rounds. Eight players then need three rounds, going from 8 to 4 to 2 to 1.
            clear({m_teamPlay, m_singleElimination, m_pairingOnEnrollment, m_ageModified, m_quenmoor, m_proFlag,
                   m_alternate});
            m_rounds->setText(QStringLiteral("3"));
            m_players->setText(QStringLiteral("8"));
        } else {
            // Also runs when another option unticks this one, so the sizes of 3 and 8 do not
            // linger in a larger tournament.
            m_rounds->setText(QStringLiteral("7"));
            m_players->setText(QStringLiteral("400"));
        }
    } else if (b == m_countryCode) {
        if (checked) {
            m_teamPlay->setChecked(false);
            const QString own = m_mainWindow.context().localSettings.defaultCountry();
            // A stored default shorter than two characters counts as none and leaves the box as it
            // is; "us" would be shown as "US".
            if (own.length() > 1)
                m_country->setText(own.toUpper());
        } else {
            m_country->clear();
        }
    } else if (b == m_ageModified && checked) {
        clear({m_draftPods, m_teamPlay, m_singleElimination, m_pairingOnEnrollment, m_eightPlayer, m_proFlag});
    } else if (b == m_dontKnow) {
        if (checked) {
            // The number "1" stands for an unknown sanctioning number. Without sanctioning the box
            // is left alone.
            if (m_sanctioned->isChecked()) {
                m_sanctioning->setText(QStringLiteral("1"));
                m_rounds->setFocus();
            }
        } else {
            // Only the "1" is removed, so a number typed over it in the meantime survives the
            // untick.
            if (m_sanctioning->text() == QStringLiteral("1"))
                m_sanctioning->clear();
            if (m_sanctioned->isChecked())
                m_sanctioning->setFocus();
        }
    } else if (b == m_quenmoor && checked) {
        if (selectedGame() != 1 && selectedGame() != 2)
            m_games[0]->setChecked(true);
        m_sanctioned->setChecked(true);
        // Ticking Sanctioned is not enough to get the points: it does nothing if already on, and
        // leaves Point System alone during single elimination. Hence the tick of its own.
        m_pointSystem->setChecked(true);
        clear({m_singleElimination, m_eightPlayer, m_alternate});
    } else if (b == m_proFlag && checked) {
        m_sanctioned->setChecked(true);
        clear({m_singleElimination, m_pairingOnEnrollment, m_eightPlayer, m_ageModified, m_alternate});
    } else if (b == m_alternate && checked) {
        // The game comes first because applyGame resets options and sizes; the ticks that follow
        // then settle the final state.
        m_games[1]->setChecked(true);
        m_sanctioned->setChecked(true);
        m_pointSystem->setChecked(true);
        clear({m_draftPods, m_teamPlay, m_singleElimination, m_pairingOnEnrollment, m_quenmoor, m_proFlag});
        // Hidden as well as unticked, so it cannot be chosen beside the alternate scoring. The
        // next change of game makes it visible again where that game has it.
        m_pairingOnEnrollment->setVisible(false);
    }
}

// Nothing is written until the texts, the rules and both saves have passed. Each refusal returns
// with the window still open and the entries in place, so the user can correct them and press OK
// again.
void CreationWindow::create()
{
    Prompter &prompter = m_mainWindow.prompter();
    const MessageCatalogue &catalogue = m_mainWindow.catalogue();
    ProgramContext &context = m_mainWindow.context();
    TournamentCreation::Choices c;
    c.game = selectedGame();
    c.sanctioned = m_sanctioned->isChecked();
    c.pointSystem = m_pointSystem->isChecked();
    c.draftPods = m_draftPods->isChecked();
    c.teamPlay = m_teamPlay->isChecked();
    c.singleElimination = m_singleElimination->isChecked();
    c.pairingOnEnrollment = m_pairingOnEnrollment->isChecked();
    c.eightPlayer = m_eightPlayer->isChecked();
    c.countryCode = m_countryCode->isChecked();
    c.ageModifiedSwiss = m_ageModified->isChecked();
    c.quenmoor = m_quenmoor->isChecked();
    c.proFlag = m_proFlag->isChecked();
    c.alternateScoring = m_alternate->isChecked();
    c.name = m_name->text();
    c.sanctioningNumber = m_sanctioning->text();
    c.rounds = m_rounds->text();
    c.players = m_players->text();
    c.startTable = m_startTable->text();
    c.country = m_country->text();
    c.teamSize = m_teamSize->text();

    // Text the tournament files cannot hold is refused in its box, as every
    // typed name is, before any question.
    for (QLineEdit *box : {m_name, m_sanctioning}) {
        const QString typed = box->text().trimmed();
        if (!FieldText::canHold(context.codec, typed)) {
            prompter.beep();
            prompter.message(0, RegistrationMessages::cannotStoreText(catalogue, typed), Prompter::Icon::Exclamation);
            box->setFocus();
            return;
        }
    }

    // The questions are handed to derive as callbacks. They capture locals of this method by
    // reference, so they must not be kept beyond the call.
    TournamentCreation::Questions q;
    // Each of these questions defaults to No.
    const auto yes = [&](int n, const QString &text) {
        return prompter.message(n, text, Prompter::Icon::Question, Prompter::Buttons::YesNo, {},
                                Prompter::Answer::No) == Prompter::Answer::Yes;
    };
    q.cipherjack = [&] { return yes(1626, catalogue.message(1626)); };
    q.ukScoring = [&] { return yes(1587, catalogue.message(1587)); };
    const auto startText = [&](int n) {
        // Gives the text with the number n and two lines of wording, ending in a line break. The
        // question adds a blank line and message 989 to it; the information box shows it as it is.
        return catalogue.message(987) + QString::number(n) + QLatin1Char('\r') + catalogue.message(988) +
               QLatin1Char('\r');
    };
    q.lowerStartTable = [&](int n) {
        prompter.beep();
        return yes(987, startText(n) + QLatin1Char('\r') + catalogue.message(989));
    };
    q.startTableInformation = [&](int n) {
        prompter.beep();
        prompter.message(987, startText(n), Prompter::Icon::Information);
    };
    TournamentCreation::Texts texts{catalogue.message(44), catalogue.message(1413), catalogue.message(179)};
    // A copy is taken because closing a message box can activate the window again, and that draws
    // a new m_code. File names, the final message and created must all carry the same code.
    const QString code = m_code.trimmed();
    const TournamentCreation::Outcome out =
        TournamentCreation::derive(c, code, q, context.localSettings, context.language, texts,
                                   [](const QString &country) { return isCountryCode(country); });
    // Written back before the result is looked at, so the box shows the start table derive settled
    // on even when the tournament is refused.
    m_startTable->setText(out.startTableShown);
    if (!out.created) {
        prompter.beep();
        // Message number 0 means there is no text to show; the beep is then the whole answer,
        // apart from the focus moving to the field at fault.
        if (out.stop.message != 0)
            prompter.message(out.stop.message, catalogue.message(out.stop.message), Prompter::Icon::Exclamation);
        QLineEdit *focus = nullptr;
        switch (out.stop.field) {
        case TournamentCreation::Field::Country:
            focus = m_country;
            break;
        case TournamentCreation::Field::TeamSize:
            focus = m_teamSize;
            break;
        case TournamentCreation::Field::Name:
            focus = m_name;
            break;
        case TournamentCreation::Field::Players:
            focus = m_players;
            break;
        case TournamentCreation::Field::StartTable:
            focus = m_startTable;
            break;
        case TournamentCreation::Field::None:
            break;
        }
        if (focus != nullptr)
            focus->setFocus();
        return;
    }

    // The session's files carry the language's default texts and the clock's year.
    TournamentFiles files =
        m_mainWindow.session() != nullptr ? m_mainWindow.session()->files() : TournamentFiles(context.codec);
    TournamentData written;
    written.dataFolder = context.dataFolder;
    written.tournamentCode = code;
    written.files = TournamentFiles::fileNames(context.dataFolder, code);
    written.header = out.header;
    written.roundStatus = out.roundStatus;
    // The round status marks the code as used and the header lists the
    // tournament: both are written as one unit once both are accepted, so a
    // refusal leaves no file and the code free.
    FileUnit unit;
    // From here the saves are collected in the unit, and commit is what puts them on disk.
    files.gatherInto(&unit);
    // Each step runs only if the one before it succeeded, so saved ends up holding the first
    // failure, which is the one reported.
    Status saved = files.saveHeader(written);
    if (saved)
        saved = files.saveRoundStatus(written);
    if (saved)
        saved = unit.commit();
    if (!saved) {
        prompter.message(0, SaveMessages::tournamentNotCreated(saved.failure(), context.language == 2),
                         Prompter::Icon::Critical);
        return;
    }
    prompter.message(192,
                     catalogue.message(192) + QLatin1Char('\r') + catalogue.message(195) + code + QLatin1Char('\r') +
                         QLatin1Char('\r') + catalogue.message(196),
                     Prompter::Icon::None, Prompter::Buttons::Ok, catalogue.message(197));
    // Emitted before close(), while the window still exists, since closing deletes it.
    emit created(code);
    close();
}

} // namespace scv
