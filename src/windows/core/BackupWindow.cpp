/*
 * Lets the organiser pick a folder and copies the open tournament's files there. The constructor
 * builds the controls and fills the file list, showRecords refreshes that list when the files
 * change, and chooseFolder and backUp answer the buttons. The target box is the one place the
 * chosen folder is kept: the folder dialog writes to it and backUp reads it. TournamentBackup does
 * the copying and reports how it ended; backUp turns that into a message and closes the window
 * only when the backup was made.
 */
#include "windows/core/BackupWindow.h"

#include "catalogue/MessageCatalogue.h"
#include "files/SaveMessages.h"
#include "session/ProgramContext.h"
#include "session/TournamentBackup.h"
#include "session/TournamentSession.h"
#include "windows/common/BusyCursor.h"
#include "windows/common/FormFonts.h"
#include "windows/common/Prompter.h"
#include "windows/common/Twips.h"
#include "windows/core/MainWindow.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace scv {

BackupWindow::BackupWindow(MainWindow &mainWindow, TournamentSession &session, QWidget *parent)
    : FormBase(parent), m_main(mainWindow), m_session(session)
{
    setObjectName(QStringLiteral("frmBackup"));
    // Closing also deletes the window, so nothing may keep a plain pointer to it past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    const MessageCatalogue &c = m_main.catalogue();
    // Language 2 takes its captions from the catalogue; any other value gets the English ones
    // written here. The instructions come from the catalogue either way.
    const bool english = m_main.context().language != 2;
    setWindowTitle(english ? QStringLiteral("Back up tournament files") : c.menuCaption(5));
    // At 15 twips to the pixel this is 437 by 283 pixels.
    resize(twips(6555), twips(4245));

    auto *instructions = new QLabel(displayText(c.message(1023)), this);
    instructions->setObjectName(QStringLiteral("Label1"));
    instructions->setWordWrap(true);
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("List1"));
    const TournamentData &d = m_session.data();
    // The list only shows what belongs to the tournament. backUp hands over the session and the
    // folder, so selecting a line here does not narrow what is copied.
    m_files->addItems(TournamentBackup::files(d.dataFolder, d.tournamentCode));

    // The target starts in the organiser's home folder, never in the data folder.
    m_startFolder = QDir::homePath();
    // The box shows the platform's separators and can be typed in; backUp turns them back into
    // Qt's forward slashes.
    m_target = new QLineEdit(QDir::toNativeSeparators(m_startFolder), this);
    m_target->setObjectName(QStringLiteral("Dir1"));
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("Drive1"));
    browse->setToolTip(QStringLiteral("Choose the backup folder"));
    auto *backUpButton = new QPushButton(english ? QStringLiteral("&Back up") : c.message(1022), this);
    backUpButton->setObjectName(QStringLiteral("Command2"));
    auto *exitButton = new QPushButton(english ? QStringLiteral("E&xit") : c.message(652), this);
    exitButton->setObjectName(QStringLiteral("Command1"));
    // With auto-default off, none of these becomes the button that Enter presses from another box.
    for (QPushButton *b : {browse, backUpButton, exitButton})
        b->setAutoDefault(false);
    setExitButton(exitButton);
    connect(browse, &QPushButton::clicked, this, &BackupWindow::chooseFolder);
    connect(backUpButton, &QPushButton::clicked, this, &BackupWindow::backUp);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_target, 1);
    folderRow->addWidget(browse);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(backUpButton);
    buttons->addWidget(exitButton);
    auto *right = new QVBoxLayout;
    right->addWidget(instructions);
    right->addLayout(folderRow);
    right->addStretch();
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    // Equal stretch factors share the width evenly between the file list and the column of
    // controls.
    layout->addWidget(m_files, 1);
    layout->addLayout(right, 1);
    setFormFonts(this, m_main.context());
}

void BackupWindow::showRecords()
{
    // With no tournament open there is no data to list, so the old lines stay.
    if (!m_session.isOpen())
        return;
    const TournamentData &d = m_session.data();
    const QStringList files = TournamentBackup::files(d.dataFolder, d.tournamentCode);
    QStringList shown;
    for (int i = 0; i < m_files->count(); ++i)
        shown << m_files->item(i)->text();
    // Refilling would lose the current line and the scroll position, so an unchanged list is left
    // alone.
    if (files == shown)
        return;
    // The text is copied before clear() deletes the items. If that file is no longer listed, no
    // line is made current again.
    const QString current = m_files->currentItem() ? m_files->currentItem()->text() : QString();
    m_files->clear();
    m_files->addItems(files);
    if (const QList<QListWidgetItem *> found = m_files->findItems(current, Qt::MatchExactly); !found.isEmpty())
        m_files->setCurrentItem(found.first());
}

void BackupWindow::chooseFolder()
{
    // The dialog starts from whatever the box holds. A cancelled or declined dialog returns an
    // empty string, and the target then stays as it was.
    const QString chosen = m_main.prompter().existingFolder(windowTitle(), m_target->text());
    if (!chosen.isEmpty())
        m_target->setText(QDir::toNativeSeparators(chosen));
}

void BackupWindow::backUp()
{
    Prompter &prompter = m_main.prompter();
    const MessageCatalogue &c = m_main.catalogue();
    // Spaces around a typed or pasted path are dropped, so they do not become part of the folder
    // name.
    const QString folder = QDir::fromNativeSeparators(m_target->text().trimmed());
    TournamentBackup::Outcome outcome;
    {
        // The inner block ends the busy cursor's life before any message is shown, and outcome is
        // declared outside so that it survives the block.
        BusyCursor busy;
        outcome = TournamentBackup::run(m_session, folder);
    }
    // Each way of stopping shows its message and returns with the window still open for another
    // try; only Stop::None goes on to the success message.
    switch (outcome.stop) {
    case TournamentBackup::Stop::IntoDataFolder:
        prompter.beep();
        prompter.message(1098, c.message(1098), Prompter::Icon::Exclamation);
        // Only this refusal resets the target, since the folder itself was the trouble; the other
        // stops keep what the organiser entered.
        m_target->setText(QDir::toNativeSeparators(m_startFolder));
        return;
    case TournamentBackup::Stop::NothingToDo:
        prompter.beep();
        prompter.message(209, c.message(209), Prompter::Icon::Exclamation);
        return;
    case TournamentBackup::Stop::CopyFailed:
        prompter.beep();
        // This text is put together from the failure and is no catalogue entry, so it goes out
        // under number 0.
        prompter.message(0, SaveMessages::backupNotMade(outcome.failure, m_main.context().language == 2),
                         Prompter::Icon::Exclamation);
        return;
    case TournamentBackup::Stop::SaveUnfinished:
        prompter.beep();
        prompter.message(0, outcome.failure.detail, Prompter::Icon::Exclamation);
        return;
    case TournamentBackup::Stop::None:
        break;
    }
    // The folder stands between two catalogue texts: message 1099, the path in native form, then
    // message 1100.
    QString done = c.message(1099) + QDir::toNativeSeparators(folder) + c.message(1100);
    // A record left behind does not undo the backup: a line about it is added and the icon becomes
    // a warning, but the window still closes.
    if (!outcome.recordLeft.isEmpty())
        done += QLatin1Char('\r') + SaveMessages::backupRecordLeft(outcome.recordLeft, m_main.context().language == 2);
    prompter.message(1099, done,
                     outcome.recordLeft.isEmpty() ? Prompter::Icon::Information : Prompter::Icon::Exclamation);
    // This comes last because closing gives up the window and its members with it.
    close();
}

} // namespace scv
