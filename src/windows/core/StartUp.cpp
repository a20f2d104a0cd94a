#include "windows/core/StartUp.h"

#include "platform/FontSupport.h"
#include "platform/InstanceLock.h"
#include "session/ProgramContext.h"
#include "session/ProgramSettings.h"
#include "session/TournamentSession.h"
#include "windows/common/Prompter.h"
#include "windows/core/MainWindow.h"
#include "windows/core/SplashWindow.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>

namespace scv {

Q_LOGGING_CATEGORY(lcStartUp, "scv.startup")

StartUp::StartUp(MainWindow &window) : m_window(window)
{
}

StartUp::~StartUp() = default;

QString StartUp::defaultProgramFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString StartUp::versionNumber()
{
    return QStringLiteral("%1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
}

bool StartUp::run(const Options &options)
{
    QPointer<SplashWindow> splash;
    if (options.showSplash) {
        splash = new SplashWindow(versionNumber());
        splash->show();
        QApplication::processEvents();
    }

    loadMainWindow(options);
    const bool goOn = confirmIfAlreadyRunning();
    if (splash)
        splash->close();
    if (!goOn) {
        QApplication::restoreOverrideCursor();
        m_window.abandonStartUp();
        return false;
    }
    if (TournamentSession *session = m_window.session()) {
        // Opening asks about a tournament marked open only while another
        // instance runs: one that holds the lock this instance could not take,
        // and would take now if that instance had ended. (An instance started
        // after this one cannot hold it; the tournament's own lock file
        // guards against it opening the same tournament.)
        session->setOtherInstanceRunning([lock = m_lock] { return lock->isHeldElsewhere(); });
    }
    // The main window fills the screen's work area, so the largest form
    // (the players window) fits inside it.
    if (const QScreen *screen = m_window.screen())
        m_window.setGeometry(screen->availableGeometry());
    m_window.showMaximized();
    QApplication::processEvents();
    m_window.openTournamentList();
    return true;
}

void StartUp::loadMainWindow(const Options &options)
{
    ProgramContext &context = m_window.context();
    context.programFolder = QDir::cleanPath(options.programFolder);
    if (!QDir().mkpath(context.programFolder))
        qCWarning(lcStartUp) << "program folder cannot be created:" << context.programFolder;

    context.dataFolder = ProgramSettings::defaultDataFolder(context.programFolder);
    context.language = 1;
    context.versionId = QStringLiteral("ZRLS %1c").arg(versionNumber());

    const JapaneseFontProbe probe = FontSupport::probeJapaneseFonts(options.locale);
    context.japaneseSystem = probe.japaneseSystem;
    context.japaneseFixedFont = probe.fixedFamily;
    context.japaneseProportionalFont = probe.proportionalFamily;
    context.codec = TextCodec(probe.japaneseSystem ? TextCodec::CodePage::ShiftJis : TextCodec::CodePage::Windows1252);
    if (TournamentSession *session = m_window.session())
        session->followCodePage();

    ProgramSettings::readLocalSettings(context);
    // Japanese only where it can be shown, by the same test as opening a
    // tournament: without a Japanese font the menus would show no characters.
    if (!context.japaneseSystem)
        context.language = 1;
    context.japaneseFonts = context.language == 2;
    if (!context.japaneseFonts)
        context.language = 1;
    m_window.applyLanguage();
    m_window.catalogue().loadMenuCaptions();
    context.versionText = QStringLiteral("ZRL Scorvane %1c").arg(versionNumber());
    m_window.refreshCaption();
    if (context.language > 1)
        m_window.applyMenuCaptions();
    // A caption that comes back as "?" means the Japanese text cannot be shown.
    if (m_window.menu(QStringLiteral("mnu_file"))->title().startsWith(QLatin1Char('?'))) {
        context.language = 1;
        context.japaneseFonts = false;
        m_window.applyLanguage();
        m_window.applyMenuCaptions();
    }
    m_window.hideSpecialEditorItems();
    ProgramSettings::readDataFolder(context);
}

bool StartUp::confirmIfAlreadyRunning()
{
    m_lock = std::make_shared<InstanceLock>(m_window.context().programFolder);
    const LockClaim claim = m_lock->tryLock();
    if (claim.isRefused()) {
        // A program folder that takes no writes holds no other instance's
        // lock either: nothing to warn of, as the settings file written there
        // fails without a word.
        qCWarning(lcStartUp) << "instance lock not written:" << claim.reason;
        return true;
    }
    if (claim.isTaken())
        return true;
    Prompter &prompter = m_window.prompter();
    prompter.beep();
    // Cancel is the default: Enter must not start a second copy by accident.
    const Prompter::Answer answer = prompter.message(58, m_window.catalogue().message(58), Prompter::Icon::Question,
                                                     Prompter::Buttons::OkCancel, {}, Prompter::Answer::Cancel);
    return answer == Prompter::Answer::Ok;
}

} // namespace scv
