/*
 * Seeds the random numbers and prints for the windows that draw at random. A derived window hands
 * printDocument a callback that lays out its pages. The printer is readied first, because the
 * layout depends on the lines per page that the preparation returns.
 */
#include "windows/pairing/RandomDrawWindow.h"

#include "listings/PageFrame.h"
#include "ports/Clock.h"
#include "ports/Printer.h"
#include "ports/RandomSource.h"
#include "windows/common/PrinterPreparation.h"
#include "windows/common/Prompter.h"

namespace scv {

RandomDrawWindow::RandomDrawWindow(DrawServices services, QWidget *parent)
    : FormBase(parent), m_main(services.main), m_session(services.session), m_random(services.random),
      m_clock(services.clock), m_printer(std::move(services.printer))
{
}

void RandomDrawWindow::reseed()
{
    m_random.reseed(std::uint64_t(m_clock.now().toMSecsSinceEpoch()));
}

void RandomDrawWindow::printDocument(const std::function<std::optional<PrintedDocument>(int linesPerPage)> &document)
{
    PrinterPreparation *preparation = m_printer ? m_printer() : nullptr;
    const Result<int> lines = PrinterPreparation::prepareFor(preparation, m_main.context());
    if (!lines)
        return;
    // The callback may decline by returning no document; the run then ends here without a message.
    const std::optional<PrintedDocument> made = document(lines.value());
    if (!made)
        return;
    const Status printed =
        preparation->printer().printPages(QList<QStringList>(made->pages.begin(), made->pages.end()));
    // The failure carries its own message number and detail, so the callback needs no error
    // handling for the printer.
    if (!printed)
        m_main.prompter().message(printed.failure().messageNumber, printed.failure().detail,
                                  Prompter::Icon::Exclamation);
}

} // namespace scv
