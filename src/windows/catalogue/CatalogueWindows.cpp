/*
 * Opens the ReadMe and release history windows inside the main window's MDI area and ties them to
 * menu items and window names. install registers the openers and handlers, which lead to
 * showReadMe or showHistory. Each of these builds its window if its QPointer is null, then
 * activates the frame and fills in the content.
 */
#include "windows/catalogue/CatalogueWindows.h"

#include "catalogue/ReadMeChapters.h"
#include "windows/catalogue/HistoryWindow.h"
#include "windows/catalogue/ReadMeWindow.h"
#include "windows/common/Twips.h"
#include "windows/core/CommandHost.h"
#include "windows/core/MainWindow.h"
#include "windows/core/StartUp.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace scv {

namespace {

constexpr int ReadMeItemCount = 29; // rme(0) to rme(28), separators included

QMdiSubWindow *frameOf(QWidget *form)
{
    // Once addSubWindow has wrapped the form, its parent is the MDI frame; with any other parent
    // the result is null and the callers skip the activation.
    return qobject_cast<QMdiSubWindow *>(form->parentWidget());
}

} // namespace

CatalogueWindows::CatalogueWindows(MainWindow &mainWindow, QObject *parent) : QObject(parent), m_main(mainWindow)
{
}

void CatalogueWindows::install(CommandHost &host)
{
    host.setWindowOpener(QStringLiteral("Help2"), [this] { showReadMe(ReadMeChapters::FirstChapter); });
    host.setWindowOpener(QStringLiteral("Help"), [this] { showHistory(); });

    // Every chapter item opens the window at its own chapter; the separators
    // between them have no command.
    for (int index = 0; index < ReadMeItemCount; ++index) {
        const QString item = QStringLiteral("rme(%1)").arg(index);
        const QAction *action = m_main.action(item);
        if (action == nullptr || action->isSeparator())
            continue;
        // Worked out now and captured by value, because the separators make item numbers and
        // chapter numbers differ.
        const int chapter = ReadMeChapters::chapterOfMenuItem(index);
        m_main.setCommandHandler(item, [this, chapter] { showReadMe(chapter); });
    }
    // The handler keeps a reference to host, so host must live as long as the handler can be
    // called.
    m_main.setCommandHandler(QStringLiteral("mnu_hist"), [&host] { host.showWindow(QStringLiteral("Help")); });
}

void CatalogueWindows::showReadMe(int chapter)
{
    // Closing the frame deletes it together with the form, which sets the QPointer to null, so the
    // next choice builds a new window.
    if (m_readMe.isNull()) {
        m_readMe = new ReadMeWindow(m_main.context(), m_main.catalogue(), StartUp::versionNumber());
        QMdiArea *area = m_main.mdiArea();
        QMdiSubWindow *frame = area->addSubWindow(m_readMe);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // Centred in the main window's area.
        const QRect viewport = area->viewport()->rect();
        QRect g(0, 0, twips(ReadMeWindow::WidthTwips), twips(ReadMeWindow::HeightTwips));
        g.moveCenter(viewport.center());
        // In an area smaller than the window, centring gives a negative corner; it is moved to 0
        // so that the title bar stays within reach.
        g.moveTopLeft(QPoint(std::max(0, g.left()), std::max(0, g.top())));
        frame->setGeometry(g);
        m_readMe->show();
        frame->show();
    }
    if (QMdiSubWindow *frame = frameOf(m_readMe))
        m_main.mdiArea()->setActiveSubWindow(frame);
    m_readMe->showChapter(chapter);
}

void CatalogueWindows::showHistory()
{
    if (m_history.isNull()) {
        m_history = new HistoryWindow(m_main.context(), m_main.catalogue());
        QMdiArea *area = m_main.mdiArea();
        QMdiSubWindow *frame = area->addSubWindow(m_history);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
        // As wide as allowed, but never wider than the area less 100 twips;
        // the height leaves 2000 twips; centred horizontally at the top.
        const QRect viewport = area->viewport()->rect();
        const int maximum = twips(HistoryWindow::MaximumWidthTwips);
        // In twips, an area 9000 wide gives a window of 8000 with its left edge at 500, and an
        // area 6000 wide gives 5900.
        const int width = viewport.width() > maximum ? maximum : std::max(0, viewport.width() - twips(100));
        // A low area still gets a window 1000 twips high.
        const int height = std::max(twips(1000), viewport.height() - twips(2000));
        frame->setGeometry((viewport.width() - width) / 2, 0, width, height);
        m_history->show();
        frame->show();
    }
    if (QMdiSubWindow *frame = frameOf(m_history))
        m_main.mdiArea()->setActiveSubWindow(frame);
    m_history->showHistory();
}

} // namespace scv
