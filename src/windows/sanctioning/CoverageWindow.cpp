/*
 * Builds the form for making coverage files, keeps the chosen folder as the text of a read-only
 * box, and carries out one run for a given round. The make button only calls the round picker it
 * was handed; the run starts when makeFiles() is called with a round. That method gathers the
 * options from the widgets and the session, has CoverageFiles build the files in memory, then
 * writes them and reports one of three outcomes. The session's quenmoorMode is shared with other
 * code and goes back to 0 after a run and on closing.
 */
#include "windows/sanctioning/CoverageWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "common/CountryTable.h"
#include "sanctioning/CoverageFiles.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "windows/common/FormFonts.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace scv {

// Each \r starts a new line: a detail of "Disk full" with files A and B gives "Disk full", a blank
// line, "Files not written:", A and B.
QString notWrittenText(const CoverageFiles::Written &written)
{
    return written.failure.detail + QStringLiteral("\r\rFiles not written:\r") +
           written.notWritten.join(QStringLiteral("\r"));
}

CoverageWindow::CoverageWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_session(session)
{
    setObjectName(QStringLiteral("frmQuenmoor"));
    // Closing also destroys the window, so close() comes last in makeFiles().
    setAttribute(Qt::WA_DeleteOnClose);
    const MessageCatalogue &c = m_main.catalogue();
    const bool english = m_main.context().language == 1;
    // Language 1 takes the captions written here; other languages look them up in the catalogue by
    // number.
    auto text = [&](int message, const char *caption) {
        return english ? QString::fromUtf8(caption) : c.message(message);
    };
    setWindowTitle(english ? QStringLiteral("Generate Quenmoor Files") : c.menuCaption(74));
    resize(twips(4800), twips(4050));

    auto *tournamentFolder = new QPushButton(text(1088, "Select  &tournament folder"), this);
    tournamentFolder->setObjectName(QStringLiteral("Command4"));
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("Dir1"));
    m_folder->setReadOnly(true);
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("Drive1"));
    m_playerList = new QCheckBox(text(1194, "Include Player List"), this);
    m_playerList->setObjectName(QStringLiteral("Check2"));
    auto *hint = new QLabel(text(1195, "A file with identical file name will be replaced"), this);
    hint->setObjectName(QStringLiteral("Label2"));
    hint->setWordWrap(true);
    auto *make = new QPushButton(text(1193, "&Make files"), this);
    make->setObjectName(QStringLiteral("Command1"));
    auto *info = new QPushButton(text(1013, "&Info"), this);
    info->setObjectName(QStringLiteral("Command3"));
    info->setToolTip(QStringLiteral("F1"));
    auto *exit = new QPushButton(text(652, "E&xit"), this);
    exit->setObjectName(QStringLiteral("Command2"));
    for (QPushButton *b : {tournamentFolder, browse, make, info, exit})
        b->setAutoDefault(false);
    setDefaultButton(make);
    setExitButton(exit);

    auto *layout = new QGridLayout(this);
    layout->addWidget(tournamentFolder, 0, 0, 1, 2);
    layout->addWidget(m_folder, 1, 0);
    layout->addWidget(browse, 1, 1);
    layout->addWidget(m_playerList, 2, 0, 1, 2);
    layout->addWidget(hint, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(make);
    buttons->addWidget(info);
    buttons->addWidget(exit);
    layout->addLayout(buttons, 4, 0, 1, 2);

    // Only team tournaments have a player list; it starts cleared.
    m_playerList->setChecked(false);
    // For other events the box stays hidden, which makeFiles() reads as no player list.
    m_playerList->setVisible(m_session.data().header.teamEvent == 1);
    // There is no diskette drive to default to: the tournament folder.
    setFolder(m_session.data().dataFolder);

    connect(tournamentFolder, &QPushButton::clicked, this, [this] { setFolder(m_session.data().dataFolder); });
    connect(browse, &QPushButton::clicked, this, &CoverageWindow::chooseFolder);
    // Without a picker the click does nothing; calling an empty std::function would throw.
    connect(make, &QPushButton::clicked, this, [this] {
        if (m_roundPicker)
            m_roundPicker();
    });
    connect(info, &QPushButton::clicked, this, [this] { m_main.showInfo(m_main.catalogue().message(1674)); });
    // F1 works only while the focus is in this window or its children, and goes through the button
    // so both share one path.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, info, &QPushButton::click);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    setFormFonts(this, m_main.context());
}

QString CoverageWindow::folder() const
{
    return m_folder->text();
}

// The box shows native separators, so on Windows C:/events/may appears as C:\events\may;
// makeFiles() turns them back before writing.
void CoverageWindow::setFolder(const QString &folder)
{
    m_folder->setText(QDir::toNativeSeparators(folder));
}

// Cancelling keeps the current folder, while an unreadable choice falls back to the tournament
// folder, not to the one shown before.
void CoverageWindow::chooseFolder()
{
    const QString chosen = m_main.prompter().existingFolder(windowTitle(), folder());
    if (chosen.isEmpty())
        return;
    if (!QDir(chosen).isReadable()) {
        m_main.prompter().message(0, QStringLiteral("The folder cannot be read: ") + chosen,
                                  Prompter::Icon::Exclamation);
        setFolder(m_session.data().dataFolder);
        return;
    }
    setFolder(chosen);
}

void CoverageWindow::makeFiles(int round)
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    m_main.closeInfoWindow();
    const TournamentData &tournament = m_session.data();
    CoverageFiles::Run run;
    run.round = round;
    // Must be read before hide() below: isVisible() is false for every child of a hidden window,
    // and the player list would be dropped.
    run.playerList = m_playerList->isVisible() && m_playerList->isChecked();
    run.addStartPoints = m_session.requests().addStartPoints != 0;
    run.folder = QDir::fromNativeSeparators(folder());
    // The question comes up only when this round calls for it, with No as the preset answer.
    if (CoverageFiles::asksRandomSeatings(tournament, round))
        run.randomTables = prompter.message(860, c.message(860), Prompter::Icon::Question, Prompter::Buttons::YesNo, {},
                                            Prompter::Answer::No) == Prompter::Answer::Yes;
    hide();
    CoverageFiles::Written written;
    std::size_t made = 0;
    {
        // The block ends the busy state before any message is shown.
        const BusyScope busy(prompter);
        const std::vector<CoverageFile> files = CoverageFiles(tournament, c, getCountryCode3).roundFiles(run);
        // Counts built files that are not copies: three files, one with copyOf set, give 2. A
        // failed write does not lower the count, so written.ok() is tested first.
        for (const CoverageFile &file : files)
            made += file.copyOf.isEmpty() ? 1 : 0;
        written = CoverageFiles::write(run.folder, files, m_main.context().codec);
    }
    m_session.requests().quenmoorMode = 0;
    if (!written.ok()) {
        // Kept apart from "ready": the files named were not written.
        prompter.beep();
        prompter.message(0, notWrittenText(written), Prompter::Icon::Exclamation);
    } else if (made == 0) {
        prompter.beep();
        prompter.message(1676, c.message(1676), Prompter::Icon::Exclamation);
    } else {
        prompter.message(1675, c.message(1675), Prompter::Icon::Information);
    }
    m_session.refreshStatus();
    close();
}

// Covers leaving without a run too, when makeFiles() has not reset the mode.
void CoverageWindow::closeEvent(QCloseEvent *event)
{
    m_session.requests().quenmoorMode = 0;
    m_main.closeInfoWindow();
    FormBase::closeEvent(event);
}

} // namespace scv
