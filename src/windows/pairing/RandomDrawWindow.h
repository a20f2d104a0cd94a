#pragma once

#include "windows/common/FormBase.h"
#include "windows/common/MdiWindows.h"
#include "windows/core/MainWindow.h"

#include <functional>
#include <optional>

namespace scv {

class Clock;
class PrinterPreparation;
class RandomSource;
class TournamentSession;
struct PrintedDocument;

// What a window that draws at random from the open tournament works with:
// the main window, the session, the random numbers (seeded from the clock)
// and the printer preparation the program shares.
struct DrawServices
{
    MainWindow &main;
    TournamentSession &session;
    RandomSource &random;
    const Clock &clock;
    std::function<PrinterPreparation *()> printer;
};

// The base of the child forms that draw at random from the open tournament
// (the seating of all players, the random selection), show the draw and
// print it. Nothing they draw is stored; the session stays unchanged.
class RandomDrawWindow : public FormBase
{
    Q_OBJECT

public:
    explicit RandomDrawWindow(DrawServices services, QWidget *parent = nullptr);

protected:
    // Brings the open form named `name` forward, or opens a new Window. The
    // window is closed for good (Exit, its close box, Escape): it takes its
    // frame along, and the next command opens it anew.
    template <class Window> static void openOnce(const QString &name, DrawServices services)
    {
        QMdiArea *area = services.main.mdiArea();
        if (raiseMdiWindow(area, name))
            return;
        auto *window = new Window(std::move(services));
        window->setAttribute(Qt::WA_DeleteOnClose);
        showMdiWindow(area, window);
    }

    // Seeds the random numbers from the clock, so no two draws repeat.
    void reseed();
    // Readies the printer and prints what `document` makes for its lines per
    // page. A cancelled preparation or no document prints nothing; a printer
    // failure is shown with its description.
    void printDocument(const std::function<std::optional<PrintedDocument>(int linesPerPage)> &document);

    MainWindow &m_main;
    TournamentSession &m_session;
    RandomSource &m_random;
    const Clock &m_clock;

private:
    std::function<PrinterPreparation *()> m_printer;
};

} // namespace scv
